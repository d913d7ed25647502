#pragma once

#include "platform/net/http_client.h"
#include "support/wait.h"

#include <stdexcept>

namespace zmk::test {

// The failure of a request that must fail.
inline net::HttpError failureOf(QCoro::Task<net::HttpResponse> task)
{
    try {
        test::waitFor(std::move(task));
    } catch (const net::HttpError &e) {
        return e;
    }
    throw std::runtime_error("the request did not fail");
}

} // namespace zmk::test
