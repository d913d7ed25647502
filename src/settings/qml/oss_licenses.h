#pragma once

// The open-source licences page: the packages the program is built with, listed at build time from the Debian
// packages of the libraries it links (tools/oss_packages.py writes the list into the resources), and the credits
// of the two built-in background pictures.

#include "platform/screen_port.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

namespace zmk {

struct OssPackage
{
    QString name;
    QString description;
    // Part of the toolchain's own distribution (the C and C++ runtimes): not listed.
    bool isSdk = false;
    QStringList dependencies;
    QStringList devDependencies;
    std::optional<QString> homepage;
    std::optional<QString> repository;
    std::optional<QString> version;
    std::optional<QString> license;
    // SPDX identifiers ("BSD-3-Clause").
    QStringList licenses;
};

// The entries of a package list document (a JSON list of objects); FormatError for another document. Members
// of the wrong type are taken as absent.
std::vector<OssPackage> parseOssPackages(const QByteArray &json);

// The packages the page lists: those not of the toolchain, by name compared in lower case (names that differ only
// in case stay in their order, next to each other).
std::vector<OssPackage> listedOssPackages(std::vector<OssPackage> packages);

// A package row's second line: the version (when there is one) and the licence identifiers, joined by " · ".
QString ossPackageSubtitle(const OssPackage &package);

struct ImageCredit
{
    // Which picture it is, untranslated ("background", "background dark").
    const char *label;
    QString author;
    QString site;
    QString address;
};

// The two built-in backgrounds' credits, the light one first.
const std::vector<ImageCredit> &imageCredits();

// The page's data in QML over the built list, with the copy action of a credit on the page's screen port.
class OssLicensesModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The listed packages: { name, subtitle } each, in the page's order.
    Q_PROPERTY(QVariantList packages READ packages NOTIFY packagesChanged)
    // The picture credits: { label, credit ("author on site"), address } each.
    Q_PROPERTY(QVariantList credits READ credits CONSTANT)

public:
    explicit OssLicensesModel(QObject *parent = nullptr);

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    QVariantList packages() const;
    QVariantList credits() const;

    // Lists these packages instead of the built list (tests, and a list read elsewhere).
    void setPackages(std::vector<OssPackage> packages);
    // Reads a package list document in place of the built one (QML tests).
    Q_INVOKABLE void loadDocument(const QString &json);

    // The package page's data of a listed package: name, description, version, homepage, repository, license
    // ("" for an absent one).
    Q_INVOKABLE QVariantMap package(int index) const;
    // A credit's copy button: the address on the clipboard and "Copied to clipboard" for 4 seconds.
    Q_INVOKABLE void copyAddress(const QString &address);
    // The page's back: closes it.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void portChanged();
    void packagesChanged();

private:
    QPointer<ScreenPort> m_port;
    std::vector<OssPackage> m_packages;
};

} // namespace zmk
