/*
 * Works in two stages: a body is first read and evaluated as a whole, then the day list is
 * written. A standard exception in either stage becomes a status with a JSON detail.
 */
#include "infer/engine/answer.h"

#include "infer/engine/engine.h"
#include "infer/engine/request.h"

namespace zmk::infer {

std::string detailBody(const QString &detail)
{
    Json out = Json::object();
    out["detail"] = toJson(detail);
    return out.dump();
}

PreparedAnswer prepareInferState(std::string_view body)
{
    const auto refusal = [](int status, const QString &detail) {
        return PreparedAnswer{status, detailBody(detail), nullptr};
    };
    try {
        // The byte array borrows the body's memory without a copy, so `body` must stay alive while
        // the request is read.
        InferRequest request = readInferRequest(QByteArray::fromRawData(body.data(), qsizetype(body.size())));
        const Engine engine(request.plans);
        InferResult result = engine.run(request.start, request.days);
        return {200, {}, std::make_unique<ReplyWriter>(std::move(request), std::move(result))};
    } catch (const RequestError &e) {
        return refusal(e.httpStatus(), e.message());
    } catch (const Error &e) {
        return refusal(422, e.message());
    } catch (const std::exception &) {
        return refusal(500, QStringLiteral("The engine could not evaluate this request"));
    }
}

HttpAnswer answerInferState(std::string_view body)
{
    PreparedAnswer a = prepareInferState(body);
    if (!a.reply)
        return {a.status, std::move(a.body)};
    try {
        // The 200 is paired with a body only after writeAll returns, so a failed write yields a
        // 500 and no partial list.
        return {200, a.reply->writeAll()};
    } catch (const std::exception &) {
        return {500, detailBody(QStringLiteral("The engine could not evaluate this request"))};
    }
}

} // namespace zmk::infer
