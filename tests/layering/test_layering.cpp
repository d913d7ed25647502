// The layers of the program, read from the code itself: every include line of src/ and infer/, each file taken as
// part of the library the build makes of it (libraries.txt, written by CMake). Layers point down:
//
//   app (src/app)
//   -> features (src/task, src/plan_edit, src/pack, src/progress, src/clipping, src/account, src/sync_resolve,
//      the settings pages in src/settings/qml and the data transfer in src/settings/data_transfer)
//   -> shared controls (src/ui), the sync engine (src/service/sync)
//   -> state (src/state) -> inference client (src/inference) -> services (src/service)
//   -> database (src/database) -> plan engine (src/plan), settings core (src/settings), credentials (src/credentials)
//   -> model (src/model)
//   -> platform (src/platform)
//
// So
// - no file outside src/app includes "app/...";
// - the lower layers (everything below the features, and the engine in infer/) include no feature and nothing of
//   src/app;
// - the platform layers include nothing of src/model or above: they are our stand-ins for what a platform gives,
//   and know nothing of the program's values;
// - no two libraries include each other, directly or through others. A feature's core, its view models and pages,
//   and a library of its own (the task store, the journal) count apart, so one may use another in one direction;
// - no QML file outside src/app imports the application's module: pages take the theme, the language and the
//   drawer from the shared controls' `Theme` and `PageHost`.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString sourceRoot = QDir::cleanPath(QStringLiteral(ZMK_SOURCE_ROOT));
const QString buildRoot = QDir::cleanPath(QStringLiteral(ZMK_BUILD_ROOT));

// The trees whose files are read, relative to the source root.
const QStringList scannedTrees = {QStringLiteral("src"), QStringLiteral("infer")};

// A path relative to the source root, "/"-separated; empty for one outside it or in the build folder.
QString relativeToRoot(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    if (clean == buildRoot || clean.startsWith(buildRoot + QLatin1Char('/')))
        return {};
    if (!clean.startsWith(sourceRoot + QLatin1Char('/')))
        return {};
    return clean.mid(sourceRoot.size() + 1);
}

bool isUnder(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

QString folderOf(const QString &file)
{
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : file.left(slash);
}

enum class Layer { lower, feature, app };

// The lower layers by folder; `withSubfolders` when the folders below it are the same layer (the settings pages in
// src/settings/qml and the data transfer in src/settings/data_transfer are features; the sync engine in
// src/service/sync is a service, and the settling of conflicts, which reads the feature stores, is a feature of its
// own in src/sync_resolve).
struct LowerFolder
{
    const char *folder;
    bool withSubfolders;
};
constexpr LowerFolder lowerFolders[] = {
    {"src/platform", true}, {"src/model", true},   {"src/plan", true},      {"src/settings", false},
    {"src/database", true}, {"src/service", true}, {"src/inference", true}, {"src/state", true},
    {"src/ui", true},       {"src/credentials", true}, {"infer", true},
};

// The layer of a library, by the folder it is made in: src/app is the application, the folders above are the lower
// layers, every other folder of src/ holds features.
Layer layerOfFolder(const QString &folder)
{
    if (isUnder(folder, QStringLiteral("src/app")))
        return Layer::app;
    for (const LowerFolder &lower : lowerFolders) {
        const QString name = QString::fromLatin1(lower.folder);
        if (folder == name || (lower.withSubfolders && isUnder(folder, name)))
            return Layer::lower;
    }
    return Layer::feature;
}

struct Library
{
    QString name;
    QString folder;            // relative to the source root
    QStringList includeFolders; // absolute
    Layer layer = Layer::feature;
};

struct IncludeLine
{
    QString file; // relative to the source root
    int line = 0;
    QString text;   // as written between the quotes
    QString target; // the file it names, relative to the source root; empty when it is no file of src/ or infer/
};

// Everything the rules read, loaded once.
struct Code
{
    QMap<QString, Library> libraries;
    QHash<QString, QString> libraryOfFile; // relative file -> library name
    QStringList files;                     // every .h and .cpp of the scanned trees
    QList<IncludeLine> includes;
    QString loadError;

    const Library *libraryOf(const QString &file) const
    {
        const auto it = libraryOfFile.constFind(file);
        if (it == libraryOfFile.cend())
            return nullptr;
        const auto library = libraries.constFind(*it);
        return library == libraries.cend() ? nullptr : &*library;
    }
    QString where(const IncludeLine &include) const
    {
        return QStringLiteral("%1:%2 includes \"%3\"").arg(include.file).arg(include.line).arg(include.text);
    }
};

void readLibraries(Code &code)
{
    QFile list(QStringLiteral(ZMK_LIBRARIES_FILE));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        code.loadError = QStringLiteral("cannot read %1").arg(list.fileName());
        return;
    }
    QHash<QString, QStringList> sourcesOf;
    for (const QString &line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        const QString &kind = fields[0];
        const QString &name = fields[1];
        const QStringList values = fields.mid(2);
        if (kind == QStringLiteral("library")) {
            Library &library = code.libraries[name];
            library.name = name;
            library.folder = relativeToRoot(values.value(0));
            library.layer = layerOfFolder(library.folder);
        } else if (kind == QStringLiteral("sources")) {
            sourcesOf[name] = values;
        } else if (kind == QStringLiteral("includes")) {
            code.libraries[name].includeFolders = values;
        }
    }
    for (auto it = sourcesOf.cbegin(); it != sourcesOf.cend(); ++it) {
        const QString folder = sourceRoot + QLatin1Char('/') + code.libraries[it.key()].folder;
        for (const QString &source : it.value()) {
            const QString file = relativeToRoot(QDir(folder).absoluteFilePath(source));
            if (!file.isEmpty() && (file.endsWith(QStringLiteral(".h")) || file.endsWith(QStringLiteral(".cpp"))))
                code.libraryOfFile.insert(file, it.key());
        }
    }
}

void listFiles(Code &code)
{
    for (const QString &tree : scannedTrees) {
        QDirIterator it(sourceRoot + QLatin1Char('/') + tree, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = relativeToRoot(it.next());
            if (!file.isEmpty())
                code.files.append(file);
        }
    }
    code.files.sort();
}

// A file the build does not list (a header nobody names, a source another tool compiles) belongs to the one library
// made in its folder, else to its folder as a library of its own.
void placeUnlistedFiles(Code &code)
{
    QHash<QString, QStringList> librariesIn;
    for (const Library &library : std::as_const(code.libraries))
        librariesIn[library.folder].append(library.name);
    for (const QString &file : std::as_const(code.files)) {
        if (code.libraryOfFile.contains(file))
            continue;
        const QString folder = folderOf(file);
        const QStringList here = librariesIn.value(folder);
        if (here.size() == 1) {
            code.libraryOfFile.insert(file, here.first());
            continue;
        }
        const QString name = QStringLiteral("folder ") + folder;
        Library &library = code.libraries[name];
        library.name = name;
        library.folder = folder;
        library.layer = layerOfFolder(folder);
        code.libraryOfFile.insert(file, name);
    }
}

// The file an include names, as the compiler finds it: beside the including file, then in the include folders of
// its library (the folders of src/ and of the root for a file the build does not list).
QString resolve(const Code &code, const QString &file, const QString &text)
{
    QStringList folders = {sourceRoot + QLatin1Char('/') + folderOf(file)};
    const Library *library = code.libraryOf(file);
    if (library && !library->includeFolders.isEmpty())
        folders += library->includeFolders;
    else
        folders += {sourceRoot + QStringLiteral("/src"), sourceRoot};
    for (const QString &folder : std::as_const(folders)) {
        const QString candidate = QDir(folder).absoluteFilePath(text);
        if (QFileInfo(candidate).isFile()) {
            const QString found = relativeToRoot(candidate);
            const bool scanned = std::any_of(scannedTrees.cbegin(), scannedTrees.cend(),
                                             [&](const QString &tree) { return isUnder(found, tree); });
            return scanned ? found : QString();
        }
    }
    return {};
}

void readIncludes(Code &code)
{
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    for (const QString &file : std::as_const(code.files)) {
        QFile source(sourceRoot + QLatin1Char('/') + file);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            code.loadError = QStringLiteral("cannot read %1").arg(file);
            return;
        }
        const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch match = includeLine.match(lines[i]);
            if (!match.hasMatch())
                continue;
            const QString text = match.captured(1);
            code.includes.append(IncludeLine{file, i + 1, text, resolve(code, file, text)});
        }
    }
}

const Code &code()
{
    static const Code loaded = [] {
        Code c;
        readLibraries(c);
        if (c.loadError.isEmpty()) {
            listFiles(c);
            placeUnlistedFiles(c);
            readIncludes(c);
        }
        return c;
    }();
    return loaded;
}

QString joined(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

using LibraryEdges = QMap<QString, QMap<QString, const IncludeLine *>>; // from -> to -> one include line

LibraryEdges libraryEdges(const Code &c)
{
    LibraryEdges edges;
    for (const IncludeLine &include : c.includes) {
        const Library *from = c.libraryOf(include.file);
        const Library *to = include.target.isEmpty() ? nullptr : c.libraryOf(include.target);
        if (from && to && from != to && !edges[from->name].contains(to->name))
            edges[from->name].insert(to->name, &include);
    }
    return edges;
}

// The groups of libraries that include one another, directly or through others (the strongly connected parts of
// the graph of library includes, Tarjan's algorithm over the sorted names so that the report is stable).
QList<QStringList> mutualGroups(LibraryEdges &edges, const QStringList &names)
{
    QHash<QString, int> index, low;
    QSet<QString> onStack;
    QStringList stack;
    QList<QStringList> groups;
    int next = 0;
    // A few dozen libraries: the recursion stays shallow.
    std::function<void(const QString &)> visit = [&](const QString &v) {
        index[v] = low[v] = next++;
        stack.append(v);
        onStack.insert(v);
        for (auto it = edges[v].cbegin(); it != edges[v].cend(); ++it) {
            const QString &w = it.key();
            if (!index.contains(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v])
            return;
        QStringList group;
        QString w;
        do {
            w = stack.takeLast();
            onStack.remove(w);
            group.append(w);
        } while (w != v);
        if (group.size() > 1) {
            group.sort();
            groups.append(group);
        }
    };
    for (const QString &name : names)
        if (!index.contains(name))
            visit(name);
    return groups;
}

// The shortest way back from `start` to itself inside `group` (breadth first), as the libraries passed.
QStringList shortestCycle(LibraryEdges &edges, const QStringList &group, const QString &start)
{
    QHash<QString, QString> cameFrom;
    QStringList queue = {start};
    for (qsizetype i = 0; i < queue.size(); ++i) {
        const QString v = queue[i];
        for (auto it = edges[v].cbegin(); it != edges[v].cend(); ++it) {
            const QString &w = it.key();
            if (!group.contains(w))
                continue;
            if (w == start) {
                QStringList cycle = {start};
                for (QString u = v; u != start; u = cameFrom[u])
                    cycle.prepend(u);
                cycle.prepend(start);
                return cycle;
            }
            if (!cameFrom.contains(w)) {
                cameFrom.insert(w, v);
                queue.append(w);
            }
        }
    }
    return {};
}

// Each group of libraries that include one another, with the shortest cycle in it and one include line per step.
QStringList libraryCycles(const Code &c)
{
    LibraryEdges edges = libraryEdges(c);
    QStringList reports;
    for (const QStringList &group : mutualGroups(edges, c.libraries.keys())) {
        QStringList best;
        for (const QString &start : group) {
            const QStringList cycle = shortestCycle(edges, group, start);
            if (!cycle.isEmpty() && (best.isEmpty() || cycle.size() < best.size()))
                best = cycle;
        }
        QStringList report = {QStringLiteral("%1 include one another, for one: %2")
                                  .arg(group.join(QStringLiteral(", ")), best.join(QStringLiteral(" -> ")))};
        for (qsizetype i = 0; i + 1 < best.size(); ++i)
            report.append(QStringLiteral("  %1").arg(c.where(*edges[best[i]][best[i + 1]])));
        reports.append(joined(report));
    }
    return reports;
}

} // namespace

TEST(Layering, TheBuildListsTheLibrariesOfTheCode)
{
    const Code &c = code();
    ASSERT_TRUE(c.loadError.isEmpty()) << c.loadError.toStdString();
    ASSERT_FALSE(c.files.isEmpty());
    // The list is the build's own: most files are named by a library, and each layer has some.
    QStringList unlisted;
    QSet<int> layers;
    for (const QString &file : c.files) {
        const Library *library = c.libraryOf(file);
        ASSERT_NE(library, nullptr) << file.toStdString();
        if (library->name.startsWith(QStringLiteral("folder ")))
            unlisted.append(file);
        layers.insert(int(library->layer));
    }
    EXPECT_LT(unlisted.size() * 10, c.files.size()) << joined(unlisted).toStdString();
    EXPECT_EQ(layers, (QSet<int>{int(Layer::lower), int(Layer::feature), int(Layer::app)}));
    EXPECT_FALSE(c.includes.isEmpty());
}

TEST(Layering, NoFileOutsideTheApplicationIncludesIt)
{
    QStringList found;
    for (const IncludeLine &include : code().includes)
        if (include.text.startsWith(QStringLiteral("app/")) && !isUnder(include.file, QStringLiteral("src/app")))
            found.append(code().where(include));
    EXPECT_TRUE(found.isEmpty()) << joined(found).toStdString();
}

TEST(Layering, LowerLayersIncludeNoFeatureAndNothingOfTheApplication)
{
    const Code &c = code();
    QStringList found;
    for (const IncludeLine &include : c.includes) {
        const Library *from = c.libraryOf(include.file);
        const Library *to = include.target.isEmpty() ? nullptr : c.libraryOf(include.target);
        if (from && to && from->layer == Layer::lower && to->layer != Layer::lower)
            found.append(QStringLiteral("%1 (%2 -> %3)").arg(c.where(include), from->name, to->name));
    }
    EXPECT_TRUE(found.isEmpty()) << joined(found).toStdString();
}

TEST(Layering, PlatformLayersIncludeNothingAboveThem)
{
    const Code &c = code();
    const QString platform = QStringLiteral("src/platform");
    QStringList found;
    for (const IncludeLine &include : c.includes)
        if (isUnder(include.file, platform) && !include.target.isEmpty() && !isUnder(include.target, platform))
            found.append(c.where(include));
    EXPECT_TRUE(found.isEmpty()) << joined(found).toStdString();
}

TEST(Layering, NoTwoLibrariesIncludeEachOther)
{
    const QStringList found = libraryCycles(code());
    EXPECT_TRUE(found.isEmpty()) << joined(found).toStdString();
}

TEST(Layering, NoPageOutsideTheApplicationImportsItsModule)
{
    static const QRegularExpression appImport(QStringLiteral(R"re(^\s*import\s+Zelmarik\.App\b)re"));
    QStringList found;
    int read = 0;
    for (const QString &tree : scannedTrees) {
        QDirIterator it(sourceRoot + QLatin1Char('/') + tree, {QStringLiteral("*.qml"), QStringLiteral("*.js")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = relativeToRoot(it.next());
            if (file.isEmpty() || isUnder(file, QStringLiteral("src/app")))
                continue;
            QFile source(sourceRoot + QLatin1Char('/') + file);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
            ++read;
            const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i)
                if (appImport.match(lines[i]).hasMatch())
                    found.append(QStringLiteral("%1:%2 %3").arg(file).arg(i + 1).arg(lines[i].trimmed()));
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_TRUE(found.isEmpty()) << joined(found).toStdString();
}
