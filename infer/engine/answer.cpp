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

HttpAnswer answerInferState(const std::string &body)
{
    try {
        const InferRequest request = readInferRequest(QByteArray::fromStdString(body));
        return {200, inferReply(request).dump()};
    } catch (const RequestError &e) {
        return {e.httpStatus(), detailBody(e.message())};
    } catch (const Error &e) {
        return {422, detailBody(e.message())};
    } catch (const std::exception &) {
        return {500, detailBody(QStringLiteral("The engine could not evaluate this request"))};
    }
}

} // namespace zmk::infer
