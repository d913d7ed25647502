/*
 * Reads manifest text into the editor's draft and builds the export file's name; the import turns
 * parser failures into answers to show.
 */
#include "pack/pack_transfer.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace zmk {

QString importPlanPackText(PlanPackDraftNotifier &draft, const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    try {
        // The parser finishes before setDraft is entered, so a text it refuses cannot leave a
        // half-replaced draft.
        draft.setDraft(parsePlanPackText(text));
    } catch (const FormatError &) {
        return QCoreApplication::translate("PackTransfer", "Invalid YAML/JSON");
    } catch (const Error &e) {
        return QCoreApplication::translate("PackTransfer", "Import failed") + QStringLiteral(": ") + e.message();
    } catch (const std::exception &e) {
        return QCoreApplication::translate("PackTransfer", "Import failed") + QStringLiteral(": ") +
               QString::fromUtf8(e.what());
    }
    return QStringLiteral("success");
}

QString sanitizeFileNamePart(const QString &text)
{
    static const QRegularExpression unsafe(QStringLiteral(R"([\\/:*?"<>|\s]+)"));
    // Trimmed first, so that outer blanks do not turn into dashes. A run counts once: "Plan: A/B"
    // becomes "Plan-A-B".
    QString part = text.trimmed();
    part.replace(unsafe, QStringLiteral("-"));
    return part;
}

QString planPackExportFileName(const PlanPackModel &model, const QDateTime &localTime)
{
    // "My Pack" in version "1.2.0" starts the name as "zmk-My-Pack-1.2.0-"; an empty name leaves
    // two dashes in a row.
    return QStringLiteral("zmk-") + sanitizeFileNamePart(model.name) + QLatin1Char('-') +
           sanitizeFileNamePart(model.packageVersion) + QLatin1Char('-') +
           localTime.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-pack.json");
}

} // namespace zmk
