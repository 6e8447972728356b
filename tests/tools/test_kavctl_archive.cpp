// kavctl's archive commands and --archive, as a process, on SQLite and on the
// PostgreSQL server KAV_TEST_PG_URL names.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>

#include <nlohmann/json.hpp>

#include "archive_fixture.h"
#include "kavctl_process.h"

namespace kav::test {
namespace {

using nlohmann::json;

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

// Every run keeps the user's own archive inside the test's folder.
QProcessEnvironment isolated(const QTemporaryDir& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    return env;
}

class KavctlArchive : public ArchiveTest {
protected:
    KavctlResult kavctl(QStringList args) {
        args << QStringLiteral("--archive") << url;
        return runKavctl(args, 60000, isolated(dir));
    }
    std::vector<archive::ResultRow> rows() {
        archive::Archive a;
        open(a);
        std::vector<archive::ResultRow> r;
        EXPECT_FALSE(a.list({}, r));
        return r;
    }
    QString userArchive() const { return dir.filePath(QStringLiteral("data/KavStudio/archive.sqlite")); }
};

TEST(KavctlArchiveDefault, AFreshMachineAnswersAnEmptyListFromTheUsersOwnArchive) {
    QTemporaryDir dir;
    const KavctlResult r = runKavctl({"archive", "list"}, 60000, isolated(dir));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "[]\n");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("data/KavStudio/archive.sqlite"))));
}

TEST(KavctlArchiveDefault, AnUnreachableServerIsExit69WithoutHanging) {
    // A server that takes the connection and never answers: the connection
    // time-out ends the wait (the 15 s bound catches a hang).
    ensureApplication();
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const KavctlResult waited =
        runKavctl({"--archive", QStringLiteral("postgresql://kav@127.0.0.1:%1/none").arg(silent.serverPort()),
                   "archive", "stats"},
                  15000, isolated(dir));
    EXPECT_EQ(waited.exitCode, 69) << waited.err;
    EXPECT_NE(waited.err.find("timeout"), std::string::npos) << waited.err;
    // Nothing listens on port 1: refused at once.
    const QString nowhere = QStringLiteral("postgresql://kav@127.0.0.1:1/none");
    const KavctlResult list = runKavctl({"--archive", nowhere, "archive", "stats"}, 15000, isolated(dir));
    EXPECT_EQ(list.exitCode, 69) << list.err;
    EXPECT_NE(list.err.find("cannot connect"), std::string::npos) << list.err;
    // A good measurement is printed all the same.
    const KavctlResult measured =
        runKavctl({"--sim", "measure", "current", "--archive", nowhere}, 60000, isolated(dir));
    EXPECT_EQ(measured.exitCode, 69) << measured.err;
    EXPECT_EQ(json::parse(measured.out)["type"], 1);
    const KavctlResult badUrl =
        runKavctl({"--archive", "postgresql://kav:secret@host/db", "archive", "list"}, 15000, isolated(dir));
    EXPECT_EQ(badUrl.exitCode, 64) << badUrl.err;
}

TEST(KavctlArchiveDefault, CurrentValuesAsCsvGiveAHeaderAndOneLinePerResult) {
    const KavctlResult r = runKavctl({"--sim", "measure", "current", "--repeat", "3", "--csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto l = lines(r.out);
    ASSERT_EQ(l.size(), 4u) << r.out;
    EXPECT_EQ(l[0], "time_s,speed_rpm,frequency_hz,supply_voltage_v,current_ma,symmetry_0_percent,"
                    "symmetry_90_percent,phase_percent");
    for (std::size_t i = 1; i < l.size(); ++i)
        EXPECT_EQ(std::count(l[i].begin(), l[i].end(), ','), 7) << l[i];
    EXPECT_LT(std::stod(l[1]), std::stod(l[3])); // seconds since the first start
}

TEST_P(KavctlArchive, ImportNamesEveryBadFileAndCarriesOn) {
    const QString in = dir.filePath(QStringLiteral("in"));
    writeFile(in + "/a.kav", recordBytes(1));
    writeFile(in + "/sub/bad.kav", QByteArray("KAV but nothing more"));
    writeFile(in + "/sub/b.kav", recordBytes(2, 3));
    KavctlResult r = kavctl({"archive", "import", in});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "{\"imported\": 2, \"already_there\": 0, \"not_record_files\": 1, \"unreadable\": 0}\n");
    EXPECT_NE(r.err.find("bad.kav"), std::string::npos) << r.err;
    r = kavctl({"archive", "import", in, in + "/a.kav"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["already_there"], 3);
    EXPECT_EQ(rows().size(), 2u);
}

TEST_P(KavctlArchive, ListFiltersShowAndExport) {
    std::vector<qint64> ids;
    {
        archive::Archive a;
        open(a);
        ids = addSampleResults(a);
    }
    const std::pair<QStringList, std::vector<std::string>> filters[] = {
        {{}, {"M2", "M1", "M3", "M4"}},
        {{"--serial", "A1"}, {"M1", "M3", "M4"}},
        {{"--since", "2024-03-01", "--until", "2024-03-31"}, {"M1", "M3"}},
        {{"--until", "2024-02-29"}, {"M2"}},
        {{"--type", "3"}, {"M3"}},
        {{"--verdict", "pass"}, {"M1", "M4"}},
    };
    for (const auto& [args, expected] : filters) {
        const KavctlResult r = kavctl(QStringList{"archive", "list"} + args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> names;
        for (const auto& line : json::parse(r.out))
            names.push_back(line["name"]);
        EXPECT_EQ(names, expected) << args.join(' ').toStdString();
    }

    const KavctlResult shown = kavctl({"archive", "show", QString::number(ids[2])});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const json s = json::parse(shown.out);
    EXPECT_EQ(s["id"], ids[2]);
    EXPECT_EQ(s["verdict"], "FAIL");
    EXPECT_EQ(s["source"], "file");
    EXPECT_EQ(s["header"]["name"], "M3");
    EXPECT_EQ(s["type"], 3);
    EXPECT_TRUE(s["values"].contains("samples"));

    const QString out = dir.filePath(QStringLiteral("out"));
    const KavctlResult exported =
        kavctl({"archive", "export", QString::number(ids[0]), QString::number(ids[2]), "--dir", out});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const json files = json::parse(exported.out);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(files[1])).absolutePath(), QDir(out).absolutePath());
    EXPECT_EQ(readAll(QString::fromStdString(files[0])), recordBytes(1, 1, "A1", "M", {2024, 3, 7, 9, 0, 0}));
    EXPECT_EQ(readAll(QString::fromStdString(files[1])), recordBytes(3, 3, "A1", "M", {2024, 3, 31, 0, 0, 0}));

    const QString unknown = QString::number(ids[2] + 1000);
    EXPECT_EQ(kavctl({"archive", "show", unknown}).exitCode, 65);
    EXPECT_EQ(kavctl({"archive", "export", QString::number(ids[0]), unknown, "--dir", out + "2"}).exitCode, 65);
    EXPECT_FALSE(QFileInfo::exists(out + "2")); // an unknown id leaves no half export
}

TEST_P(KavctlArchive, MeasureAndRecordsGetArchiveOnlyWhenAsked) {
    const KavctlResult plain = runKavctl({"--sim", "measure", "current"}, 60000, isolated(dir));
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_FALSE(QFileInfo::exists(userArchive()));

    const QString saved = dir.filePath(QStringLiteral("Pruefstand.kav"));
    const KavctlResult measured = kavctl({"--sim", "measure", "current", "--save", saved});
    ASSERT_EQ(measured.exitCode, 0) << measured.err;
    auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].source.toStdString(), "online");
    EXPECT_EQ(r[0].name.toStdString(), "Pruefstand");
    // The archive keeps exactly the bytes "Daten speichern" wrote.
    const QString out = dir.filePath(QStringLiteral("out"));
    const KavctlResult exported = kavctl({"archive", "export", QString::number(r[0].id), "--dir", out});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(readAll(QString::fromStdString(json::parse(exported.out)[0])), readAll(saved));

    const KavctlResult loaded = kavctl({"--sim", "records", "get", "0"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    r = rows();
    QStringList sources;
    for (const auto& row : r)
        sources << row.source;
    sources.sort();
    EXPECT_EQ(sources, (QStringList{"device", "online"}));

    // The guided run: its three results, each with the profile and its verdict.
    const QString profil = dir.filePath(QStringLiteral("p.json"));
    QFile f(profil);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"name": "Geber P"})");
    f.close();
    const KavctlResult lauf = kavctl({"--sim", "test", "--profile", profil});
    ASSERT_EQ(lauf.exitCode, 0) << lauf.err;
    r = rows();
    ASSERT_EQ(r.size(), 5u);
    int beurteilt = 0;
    for (const auto& row : r)
        beurteilt += row.profile && *row.profile == QStringLiteral("Geber P") && row.verdict == QStringLiteral("PASS");
    EXPECT_EQ(beurteilt, 3);
    EXPECT_FALSE(QFileInfo::exists(userArchive()));
}

INSTANTIATE_TEST_SUITE_P(Databases, KavctlArchive, testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace
} // namespace kav::test
