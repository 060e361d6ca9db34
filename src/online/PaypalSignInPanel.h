#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <string>

namespace sp {

class WebView;

// The PayPal sign-in in the in-app web view, reduced to what a payout needs: it shows the page
// full screen and reports how it ended. The sign-in is over once the view reaches an address
// containing "/finished?status" (success when it also says "status=success"), or when the
// player closes the view first (failure). One panel serves one sign-in.
class PaypalSignInPanel : public Component {
public:
    enum class State { NotStarted = 0, Loaded = 5, Completed_Success = 20, Completed_Failed = 21 };

    State loginState() const { return loginState_; }
    bool Finished() const {
        return loginState_ == State::Completed_Success || loginState_ == State::Completed_Failed;
    }
    // The view while it is shown.
    WebView* webView() const;

    void StartWebView(const std::string& webViewUri);

protected:
    void OnDestroyed() override;

private:
    void OnPageFinished(int status, const std::string& url);
    bool OnShouldClose();
    void CloseView();

    State loginState_ = State::NotStarted;
    Ref<SceneObject> webViewObject_;
};

} // namespace sp
