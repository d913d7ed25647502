/*
 * Turns a JSON package list into the rows and details of the licences page. The path is parse,
 * then filter and sort, then maps for QML; the built-in list and a replacement both take it, so
 * m_packages is always in page order. Row numbers in QML are therefore indexes into that vector. A
 * list that cannot be read leaves the page empty instead of failing.
 */
#include "settings/qml/oss_licenses.h"

#include "platform/errors.h"
#include "platform/json.h"
#include "settings/qml/settings_page_model.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

namespace zmk {

namespace {

std::optional<QString> textMember(const Json &object, const char *name)
{
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// Keeps the strings of an array and drops other items one by one: ["MIT", 3] gives just "MIT". A
// missing member or one that is no array gives an empty list.
QStringList textList(const Json &object, const char *name)
{
    QStringList list;
    const auto it = object.find(name);
    if (it == object.end() || !it->is_array())
        return list;
    for (const Json &item : *it)
        if (item.is_string())
            list << QString::fromStdString(item.get<std::string>());
    return list;
}

const char *const builtInListPath = ":/Zelmarik/Settings/oss_packages.json";

// An unopened resource and a malformed document both end as an empty list, so constructing the
// model does not fail over its data.
std::vector<OssPackage> builtInPackages()
{
    QFile file(QString::fromLatin1(builtInListPath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    try {
        return listedOssPackages(parseOssPackages(file.readAll()));
    } catch (const Error &) {
        return {};
    }
}

} // namespace

std::vector<OssPackage> parseOssPackages(const QByteArray &json)
{
    // With exceptions switched off, malformed text yields a discarded value, which is not an array
    // either; the one check below covers both cases.
    const Json document = Json::parse(json.constData(), json.constData() + json.size(), nullptr, false);
    if (!document.is_array())
        throw FormatError(QStringLiteral("The package list is not a JSON list"));
    std::vector<OssPackage> packages;
    for (const Json &entry : document) {
        if (!entry.is_object())
            continue;
        OssPackage p;
        p.name = textMember(entry, "name").value_or(QString());
        // The name is the sort key and the row's title, so an entry without one is skipped while
        // the rest of the list is kept.
        if (p.name.isEmpty())
            continue;
        p.description = textMember(entry, "description").value_or(QString());
        const auto sdk = entry.find("isSdk");
        // The type is tested before get<bool>(), which throws for other types. A text such as
        // "true" therefore counts as false and the package stays listed.
        p.isSdk = sdk != entry.end() && sdk->is_boolean() && sdk->get<bool>();
        p.dependencies = textList(entry, "dependencies");
        p.devDependencies = textList(entry, "devDependencies");
        p.homepage = textMember(entry, "homepage");
        p.repository = textMember(entry, "repository");
        p.version = textMember(entry, "version");
        p.license = textMember(entry, "license");
        p.licenses = textList(entry, "licenses");
        packages.push_back(std::move(p));
    }
    return packages;
}

std::vector<OssPackage> listedOssPackages(std::vector<OssPackage> packages)
{
    std::erase_if(packages, [](const OssPackage &p) { return p.isSdk; });
    // Comparing in lower case puts "boost" before "Zlib", which a plain comparison would reverse.
    // The stable sort keeps "Boost" and "boost" in their incoming order.
    std::stable_sort(packages.begin(), packages.end(), [](const OssPackage &a, const OssPackage &b) {
        return a.name.toLower() < b.name.toLower();
    });
    return packages;
}

// Version "1.3" with licences Zlib and MIT gives "1.3 · Zlib · MIT"; with neither, the line is
// empty. The single license member is not used here, only the list of identifiers.
QString ossPackageSubtitle(const OssPackage &package)
{
    QStringList parts;
    if (package.version)
        parts << *package.version;
    parts << package.licenses;
    return parts.join(QStringLiteral(" · "));
}

const std::vector<ImageCredit> &imageCredits()
{
    // Both pictures are drawn by the program's own script from gradients; nothing is taken from elsewhere.
    static const std::vector<ImageCredit> credits{
        {QT_TRANSLATE_NOOP("zmk::OssLicensesModel", "background"), QStringLiteral("Zelmarik developers"),
         QStringLiteral("Zelmarik"), QStringLiteral("tools/make_backgrounds.py")},
        {QT_TRANSLATE_NOOP("zmk::OssLicensesModel", "background dark"), QStringLiteral("Zelmarik developers"),
         QStringLiteral("Zelmarik"), QStringLiteral("tools/make_backgrounds.py")},
    };
    return credits;
}

OssLicensesModel::OssLicensesModel(QObject *parent) : QObject(parent), m_packages(builtInPackages()) {}

void OssLicensesModel::setPort(QObject *port)
{
    // Null or an object of another type casts to null and so clears the port.
    auto *screen = qobject_cast<ScreenPort *>(port);
    if (screen == m_port)
        return;
    m_port = screen;
    Q_EMIT portChanged();
}

QVariantList OssLicensesModel::packages() const
{
    QVariantList list;
    for (const OssPackage &p : m_packages)
        list << QVariantMap{{QStringLiteral("name"), p.name}, {QStringLiteral("subtitle"), ossPackageSubtitle(p)}};
    return list;
}

QVariantList OssLicensesModel::credits() const
{
    QVariantList list;
    for (const ImageCredit &c : imageCredits())
        list << QVariantMap{{QStringLiteral("label"), tr(c.label)},
                            {QStringLiteral("credit"), c.author + tr(" on ") + c.site},
                            {QStringLiteral("address"), c.address}};
    return list;
}

void OssLicensesModel::setPackages(std::vector<OssPackage> packages)
{
    // Filtering and sorting here lets callers pass a raw parsed list; one that is already in page
    // order comes out unchanged.
    m_packages = listedOssPackages(std::move(packages));
    Q_EMIT packagesChanged();
}

void OssLicensesModel::loadDocument(const QString &json)
{
    try {
        setPackages(parseOssPackages(json.toUtf8()));
    } catch (const Error &) {
        // The previous packages are replaced by an empty list, so a bad document does not leave
        // old rows on show.
        setPackages({});
    }
}

QVariantMap OssLicensesModel::package(int index) const
{
    // The index is a row of packages(). With three packages 0 to 2 are valid, and anything else
    // gives an empty map rather than a read outside the vector.
    if (index < 0 || index >= int(m_packages.size()))
        return {};
    const OssPackage &p = m_packages[size_t(index)];
    return {{QStringLiteral("name"), p.name},
            {QStringLiteral("description"), p.description},
            {QStringLiteral("version"), p.version.value_or(QString())},
            {QStringLiteral("homepage"), p.homepage.value_or(QString())},
            {QStringLiteral("repository"), p.repository.value_or(QString())},
            {QStringLiteral("license"), p.license.value_or(QString())}};
}

void OssLicensesModel::copyAddress(const QString &address)
{
    copyWithNotice(m_port, address);
}

void OssLicensesModel::close()
{
    if (m_port && m_port->isShown())
        m_port->close();
}

} // namespace zmk
