#include "online/PaypalSignInPanel.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WebView.h"

namespace sp {

WebView* PaypalSignInPanel::webView() const {
    SceneObject* o = webViewObject_.get();
    return o ? o->GetComponent<WebView>() : nullptr;
}

void PaypalSignInPanel::StartWebView(const std::string& webViewUri) {
    if (loginState_ != State::NotStarted) {
        Log::Error("Cannot start webview");
        return;
    }
    loginState_ = State::Loaded;
    Engine& e = engine();
    WebView* view = e.Build([&] {
        SceneObject* o = e.CreateObject("WebView");
        o->rect().anchoredPosition = {0, 0};
        o->rect().sizeDelta = {1080, 1920}; // the whole screen
        return o->AddComponent<WebView>();
    });
    webViewObject_ = &view->object();
    view->onPageFinished = [self = Ref<PaypalSignInPanel>(this)](int status, const std::string& url) {
        if (self) self->OnPageFinished(status, url);
    };
    view->onShouldClose = [self = Ref<PaypalSignInPanel>(this)] { return !self || self->OnShouldClose(); };
    view->LoadUrl(webViewUri);
}

void PaypalSignInPanel::OnPageFinished(int status, const std::string& url) {
    Log::Info("statusCode = " + std::to_string(status));
    Log::Info("current url =" + url);
    if (url.find("/finished?status") == std::string::npos) return;
    loginState_ =
        url.find("status=success") != std::string::npos ? State::Completed_Success : State::Completed_Failed;
    CloseView();
}

bool PaypalSignInPanel::OnShouldClose() {
    if (loginState_ != State::Completed_Success) loginState_ = State::Completed_Failed;
    CloseView();
    return true;
}

void PaypalSignInPanel::CloseView() {
    if (SceneObject* o = webViewObject_.get()) Component::Destroy(o);
    webViewObject_ = nullptr;
}

void PaypalSignInPanel::OnDestroyed() {
    CloseView();
}

} // namespace sp
