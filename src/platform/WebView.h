#pragma once

#include "platform/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace sp {

class Text;

// The in-app web view's stand-in: a full-screen panel (on top of every other canvas) that loads
// a page through the HTTP transport (redirects followed), shows its title and its links as
// buttons, follows a link when the player picks one, and reports every address it has finished
// loading. A close button asks to close it. Pages are read, not run: no scripts, no forms.
class WebView : public Component {
public:
    struct Link {
        std::string text;
        std::string url; // absolute
    };

    // After each page load: the HTTP status (0 when it could not be loaded) and the page's address.
    std::function<void(int status, const std::string& url)> onPageFinished;
    // The player asks to close the view; false keeps it open.
    std::function<bool()> onShouldClose;

    void LoadUrl(const std::string& url);
    // What picking a link of the page does.
    bool FollowLink(size_t index);
    bool FollowLink(const std::string& text);
    // The player's close button: asks onShouldClose, then hides the view.
    void RequestClose();

    bool isLoading() const { return loading_; }
    const std::string& url() const { return url_; }
    int status() const { return status_; }
    const std::string& title() const { return title_; }
    const std::vector<Link>& links() const { return links_; }

    // The title and links of an HTML page, links made absolute against its address.
    static void ReadPage(const std::string& html, const std::string& address, std::string& title,
                         std::vector<Link>& links);

protected:
    void OnCreated() override;

private:
    void ShowPage();

    std::string url_;
    std::string title_;
    std::vector<Link> links_;
    int status_ = 0;
    bool loading_ = false;
    uint64_t loadNumber_ = 0;
    Text* titleText_ = nullptr;
    Text* bodyText_ = nullptr;
    SceneObject* linkList_ = nullptr;
};

} // namespace sp
