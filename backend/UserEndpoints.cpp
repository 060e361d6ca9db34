#include "backend/BackendEndpoints.h"

namespace sp::backend {

void AddUserEndpoints(BackendRouter& router, BackendContext& ctx) {
    using Access = BackendRouter::Access;

    router.Get("/user/v1/time", Access::Player, [&ctx](const httplib::Request&, httplib::Response& res) {
        BackendContext::SendJson(res, 200, {{"time", ctx.NowIso()}});
    });

    // A player without a stored profile gets an empty object: the game starts a fresh save.
    router.Get("/user/v1/profile", Access::Player,
               [&ctx](const httplib::Request& req, httplib::Response& res) {
                   auto stored = ctx.store.LoadProfile(BackendContext::PlayerOf(req));
                   res.status = 200;
                   res.set_content(stored ? *stored : std::string("{}"), "application/json");
               });

    router.Post(
        "/user/v1/profile/edit", Access::Player, [&ctx](const httplib::Request& req, httplib::Response& res) {
            if (req.body.size() > ctx.settings.profileSizeLimit) {
                BackendContext::SendError(res, 413,
                                          "profile larger than " +
                                              std::to_string(ctx.settings.profileSizeLimit) + " bytes");
                return;
            }
            nlohmann::json profile;
            if (!BackendContext::ParseBody(req, res, profile)) return;
            if (!profile.is_object()) {
                BackendContext::SendError(res, 400, "profile must be a JSON object");
                return;
            }
            ctx.store.SaveProfile(BackendContext::PlayerOf(req), req.body, ctx.NowIso());
            BackendContext::SendJson(res, 200, nlohmann::json::object());
        });
}

} // namespace sp::backend
