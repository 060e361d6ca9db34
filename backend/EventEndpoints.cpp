#include "backend/BackendEndpoints.h"

namespace sp::backend {

void AddEventEndpoints(BackendRouter& router, BackendContext& ctx) {
    router.Post(
        R"(/live/applications/([^/]+)/events)", BackendRouter::Access::Own,
        [&ctx](const httplib::Request& req, httplib::Response& res) {
            if (!BackendRouter::SameSecret(req.get_header_value("Authorization"),
                                           ctx.settings.eventsAuthorizationKey)) {
                BackendContext::SendError(res, 401, "unknown authorization key");
                return;
            }
            std::string application = req.matches[1];
            if (application != ctx.settings.eventsApplicationId) {
                BackendContext::SendError(res, 404, "unknown application");
                return;
            }
            // Parsed keeping each event's member order, so what is stored reads as it was sent.
            nlohmann::ordered_json body;
            if (!BackendContext::ParseBody(req, res, body)) return;
            if (!body.is_object() || !body.contains("events") || !body["events"].is_array()) {
                BackendContext::SendError(res, 400, "body must hold an events list");
                return;
            }
            std::vector<std::string> texts;
            nlohmann::json results = nlohmann::json::array();
            for (auto& e : body["events"]) {
                if (!e.is_object()) {
                    BackendContext::SendError(res, 400, "every event must be an object");
                    return;
                }
                texts.push_back(e.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
                results.push_back({{"Result", "ok"}});
            }
            ctx.store.AddEvents(application, texts, ctx.NowIso());
            BackendContext::SendJson(res, 200,
                                     {{"Total", texts.size()}, {"FailedTotalCount", 0}, {"Events", results}});
        });
}

} // namespace sp::backend
