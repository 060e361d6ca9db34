#include "platform/WebView.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/http/HttpTransport.h"
#include "platform/http/UrlRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <regex>

namespace sp {

namespace {

std::string DecodeEntities(std::string s) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}};
    for (auto& [from, to] : entities) {
        size_t at = 0;
        std::string f(from);
        while ((at = s.find(f, at)) != std::string::npos) {
            s.replace(at, f.size(), to);
            at += std::char_traits<char>::length(to);
        }
    }
    return s;
}

std::string StripTags(const std::string& s) {
    static const std::regex tag("<[^>]*>");
    return DecodeEntities(std::regex_replace(s, tag, ""));
}

// Loads one page; the view may be gone (or have started another load) when the answer comes.
Async<void> Load(Ref<WebView> view, std::string url,
                 std::function<void(WebView&, const HttpResponse&)> done) {
    HttpRequest request;
    request.url = url;
    request.headers = {{"Accept", "text/html,application/xhtml+xml"}};
    request.timeoutSeconds = 30;
    HttpResponse response = co_await HttpTransport::Current().Send(std::move(request));
    if (view) done(*view, response);
}

} // namespace

namespace {

// A button with a label, `height` tall, its top `top` below its parent's top.
Button* AddButton(SceneObject* parent, const std::string& name, const std::string& label, float top,
                  float height, Color fill) {
    SceneObject* o = parent->CreateChild(name);
    o->rect().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    o->rect().pivot = {0.5f, 1.0f};
    o->rect().anchoredPosition = {0, -top};
    o->rect().sizeDelta = {800, height};
    o->AddComponent<Image>()->color = fill;
    auto* button = o->AddComponent<Button>();
    SceneObject* textObject = o->CreateChild("Label");
    textObject->rect().Stretch();
    auto* text = textObject->AddComponent<Text>();
    text->text = label;
    text->fontSize = 48;
    text->color = Color::White();
    text->raycastTarget = false;
    return button;
}

} // namespace

void WebView::OnCreated() {
    object().AddComponent<Canvas>()->sortingOrder = 10000; // over everything else
    auto* background = object().AddComponent<Image>();
    background->color = Color(0.97f, 0.97f, 0.97f, 1.0f);
    SceneObject* title = object().CreateChild("Title");
    title->rect().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    title->rect().sizeDelta = {-80, 160};
    title->rect().anchoredPosition = {0, -160};
    titleText_ = title->AddComponent<Text>();
    titleText_->color = Color(0.1f, 0.1f, 0.2f, 1.0f);
    titleText_->fontSize = 56;
    titleText_->bold = true;
    SceneObject* body = object().CreateChild("Body");
    body->rect().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    body->rect().sizeDelta = {-120, 200};
    body->rect().anchoredPosition = {0, -360};
    bodyText_ = body->AddComponent<Text>();
    bodyText_->color = Color(0.15f, 0.15f, 0.15f, 1.0f);
    bodyText_->fontSize = 40;
    linkList_ = object().CreateChild("Links");
    linkList_->rect().Stretch();
    Button* close = AddButton(&object(), "Close", "Close", 1700, 120, Color(0.45f, 0.45f, 0.5f, 1.0f));
    close->onClick.AddListener([self = Ref<WebView>(this)] {
        if (self) self->RequestClose();
    });
}

void WebView::LoadUrl(const std::string& url) {
    url_ = url;
    loading_ = true;
    uint64_t number = ++loadNumber_;
    if (titleText_) titleText_->SetText("Loading…");
    Load(Ref<WebView>(this), url, [number](WebView& view, const HttpResponse& response) {
        if (number != view.loadNumber_) return; // a later load took over
        view.loading_ = false;
        view.status_ = response.status;
        view.url_ = response.finalUrl.empty() ? view.url_ : response.finalUrl;
        view.title_.clear();
        view.links_.clear();
        if (response.status > 0) ReadPage(response.body, view.url_, view.title_, view.links_);
        view.ShowPage();
        if (view.onPageFinished) view.onPageFinished(view.status_, view.url_);
    });
}

bool WebView::FollowLink(size_t index) {
    if (loading_ || index >= links_.size()) return false;
    LoadUrl(links_[index].url);
    return true;
}

bool WebView::FollowLink(const std::string& text) {
    for (size_t i = 0; i < links_.size(); ++i)
        if (links_[i].text == text) return FollowLink(i);
    return false;
}

void WebView::RequestClose() {
    if (onShouldClose && !onShouldClose()) return;
    object().SetActive(false);
}

void WebView::ShowPage() {
    if (titleText_) titleText_->SetText(title_.empty() ? url_ : title_);
    if (bodyText_) bodyText_->SetText(status_ == 0 ? "This page could not be loaded." : "");
    if (!linkList_) return;
    for (SceneObject* old : linkList_->children())
        Component::Destroy(old);
    for (size_t i = 0; i < links_.size(); ++i) {
        Button* b = AddButton(linkList_, "Link" + std::to_string(i), links_[i].text, 600 + 180.0f * i, 140,
                              Color(0.0f, 0.44f, 0.73f, 1.0f));
        b->onClick.AddListener([self = Ref<WebView>(this), i] {
            if (self) self->FollowLink(i);
        });
    }
}

void WebView::ReadPage(const std::string& html, const std::string& address, std::string& title,
                       std::vector<Link>& links) {
    static const std::regex titleTag("<title[^>]*>([^<]*)</title>", std::regex::icase);
    static const std::regex anchor("<a\\s[^>]*href\\s*=\\s*\"([^\"]*)\"[^>]*>([\\s\\S]*?)</a>",
                                   std::regex::icase);
    std::smatch m;
    if (std::regex_search(html, m, titleTag)) title = StripTags(m[1].str());
    for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor); it != std::sregex_iterator();
         ++it) {
        std::string target = UrlRules::Resolve(address, DecodeEntities((*it)[1].str()));
        if (target.empty()) continue;
        links.push_back({StripTags((*it)[2].str()), target});
    }
}

} // namespace sp
