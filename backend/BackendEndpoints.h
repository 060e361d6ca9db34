#pragma once

#include "backend/BackendRouter.h"

namespace sp::backend {

// The endpoint groups of the reference backend, each in its own file.
void AddUserEndpoints(BackendRouter& router, BackendContext& context);   // time, profile
void AddWalletEndpoints(BackendRouter& router, BackendContext& context); // balances, transfer, impression
void AddPayoutEndpoints(BackendRouter& router, BackendContext& context); // options, PayPal, payouts
void AddEventEndpoints(BackendRouter& router, BackendContext& context);  // analytics ingestion
void AddAdminEndpoints(BackendRouter& router, BackendContext& context);  // vault credits, stored events

} // namespace sp::backend
