/*
 * Presents the style held in an editor's edit state to QML, and the palette the colour picker
 * offers. Nothing is cached: the getters read the edit state anew, and the setters pass the change
 * to the style rules, which work on that same state. The bindings refresh when the editor reports
 * editStateChanged, which is forwarded as styleChanged. Without an editor the getters answer off,
 * empty or -1, and the setters do nothing.
 */
#include "style_section_model.h"

#include "model/style_rules.h"

namespace zmk {

namespace {

// Padded to eight digits because the hex number drops leading zeros: 0x00FF8000 gives "ff8000",
// then "00ff8000", then "#00FF8000".
QString argbText(quint32 argb)
{
    return QLatin1Char('#') + QString::number(argb, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

// Turns a value from QML into an ARGB number, or nothing if it is undefined, null, not numeric or
// outside 32 bits. The range is checked first because converting an out-of-range double to quint32
// is undefined behaviour.
std::optional<quint32> argbOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || value.isNull() || !ok || number < 0 || number > double(0xFFFFFFFFu))
        return std::nullopt;
    return quint32(number);
}

} // namespace

StyleSectionModel::StyleSectionModel(QObject *parent) : QObject(parent) {}

void StyleSectionModel::setEditor(EntityEditModel *editor)
{
    if (editor == m_editor)
        return;
    // Otherwise the former editor would go on triggering styleChanged here. An editor already
    // destroyed reads as null, and its connections went with it.
    if (m_editor)
        disconnect(m_editor, nullptr, this, nullptr);
    m_editor = editor;
    if (m_editor)
        connect(m_editor, &EntityEditModel::editStateChanged, this, &StyleSectionModel::styleChanged);
    Q_EMIT editorChanged();
    // The other properties are computed from the editor, so replacing it changes them too.
    Q_EMIT styleChanged();
}

std::optional<StyleModel> StyleSectionModel::style() const
{
    return m_editor ? m_editor->editState().style() : std::nullopt;
}

std::optional<StyleSummary> StyleSectionModel::summary() const
{
    if (!m_editor)
        return std::nullopt;
    const EntityEditState &state = m_editor->editState();
    return styleSummary(state.kind(), state.hasParent(), state.style());
}

bool StyleSectionModel::offersReminder() const
{
    return m_editor && styleOffersReminder(m_editor->editState().kind(), m_editor->editState().hasParent());
}

bool StyleSectionModel::offersShowInBanner() const
{
    return m_editor && styleOffersShowInBanner(m_editor->editState().hasParent());
}

bool StyleSectionModel::reminder() const
{
    const std::optional<StyleModel> s = style();
    return s && s->reminder.value_or(false);
}

bool StyleSectionModel::showInBanner() const
{
    const std::optional<StyleModel> s = style();
    return s && s->showInBanner.value_or(false);
}

bool StyleSectionModel::hide() const
{
    const std::optional<StyleModel> s = style();
    return s && s->hide.value_or(false);
}

QString StyleSectionModel::color() const
{
    const std::optional<StyleModel> s = style();
    return s && s->color ? argbText(*s->color) : QString();
}

double StyleSectionModel::colorValue() const
{
    const std::optional<StyleModel> s = style();
    // A double holds every 32-bit ARGB value exactly, while an opaque colour such as 0xFF000000
    // (4278190080) exceeds a signed int. No colour is negative, so -1 is free to mean none.
    return s && s->color ? double(*s->color) : -1;
}

QString StyleSectionModel::separator() const
{
    const std::optional<StyleModel> s = style();
    return s ? s->separator.value_or(QString()) : QString();
}

bool StyleSectionModel::hasSummary() const
{
    return summary().has_value();
}

QString StyleSectionModel::summaryColor() const
{
    const std::optional<StyleSummary> s = summary();
    // A summary can exist without a colour, so both are tested.
    return s && s->color ? argbText(*s->color) : QString();
}

QString StyleSectionModel::summaryText() const
{
    const std::optional<StyleSummary> s = summary();
    return s ? s->text : QString();
}

void StyleSectionModel::setReminder(bool reminder)
{
    // No signal is emitted here; styleChanged comes through the editor's editStateChanged.
    if (m_editor)
        setStyleReminder(m_editor->editState(), reminder);
}

void StyleSectionModel::setShowInBanner(bool showInBanner)
{
    if (m_editor)
        setStyleShowInBanner(m_editor->editState(), showInBanner);
}

void StyleSectionModel::setHide(bool hide)
{
    if (m_editor)
        setStyleHide(m_editor->editState(), hide);
}

void StyleSectionModel::setSeparator(const QString &text)
{
    if (m_editor)
        setStyleSeparator(m_editor->editState(), text);
}

void StyleSectionModel::applyPickedColor(const QVariant &answer)
{
    if (m_editor)
        applyPickedStyleColor(m_editor->editState(), argbOf(answer));
}

QStringList StylePalette::colors() const
{
    QStringList texts;
    for (quint32 argb : stylePalette())
        texts << argbText(argb);
    return texts;
}

QVariantList StylePalette::values() const
{
    QVariantList numbers;
    for (quint32 argb : stylePalette())
        numbers << double(argb);
    return numbers;
}

double StylePalette::noColorChoiceValue() const
{
    return double(noColorChoice);
}

QString StylePalette::colorText(double argb)
{
    // The -1 that `colorValue` gives for no colour ends here as an empty text, as does a number
    // above 32 bits.
    if (argb < 0 || argb > double(0xFFFFFFFFu))
        return {};
    return argbText(quint32(argb));
}

} // namespace zmk
