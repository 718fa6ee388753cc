// ExportFile and what a killed export leaves where the filesystem has no
// nameless files: QSaveFile's named temporary files of earlier programs go at
// the next export to the same destination, and nothing else in the folder.

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <ctime>

#include "schedule/ExportFile.h"
#include "tests/support/QtTestMain.h"

using jorvane::schedule::ExportFile;

namespace {

// Sets the last-written time of `path` (not of a link's target) an hour back:
// before this program started.
bool MakeOld(const QString& path) {
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - 3600;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// A CSV of ours cut off, or other bytes.
bool MakeFile(const QString& path, const QByteArray& bytes = "\xEF\xBB\xBF\xE6\x9C\x9F") {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestExportFile : public QObject {
  Q_OBJECT

 private slots:
  void removesOnlyLeftoversOfEarlierPrograms() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("schedule.csv");
    QVERIFY(MakeFile(path));

    // One as QSaveFile names it where it cannot make a nameless file.
    QTemporaryFile named(path);
    named.setAutoRemove(false);
    QVERIFY(named.open());
    named.close();
    const QString qtLeftover = QFileInfo(named.fileName()).fileName();
    QVERIFY2(qtLeftover.startsWith("schedule.csv."), qPrintable(qtLeftover));
    QVERIFY(MakeOld(named.fileName()));

    const QStringList oldFiles = {
        "schedule.csv.AbCdEf",   // removed, as the one above
        "other.csv.AbCdEf",      // another destination's
        "schedule.csv.AbCd12",   // not our pattern
        "schedule.csv.AbCdEfg",  //
        "schedule.csvXAbCdEf",   //
        "schedule.csv.bak",      //
        "Schedule.csv.AbCdEf",   // another name, in another case
        "target",                // where the link below points
    };
    for (const QString& name : oldFiles)
      QVERIFY(MakeFile(folder.filePath(name)) && MakeOld(folder.filePath(name)));
    // The name fits, but the bytes are no export's: the user's own.
    QVERIFY(MakeFile(folder.filePath("schedule.csv.backup"), "1,2,3\r\n"));
    QVERIFY(MakeOld(folder.filePath("schedule.csv.backup")));
    // Each of the other kinds of export, and a file killed before it held a byte.
    const QStringList ours = {"schedule.csv.PdPdPd", "schedule.csv.SvSvSv", "schedule.csv.PnPnPn",
                              "schedule.csv.EmEmEm"};
    const QList<QByteArray> heads = {"%PDF-1.4\n", "<?xml version", "\x89PNG\r\n\x1a\n", ""};
    for (int i = 0; i < ours.size(); ++i)
      QVERIFY(MakeFile(folder.filePath(ours[i]), heads[i]) && MakeOld(folder.filePath(ours[i])));
    QVERIFY(QDir(folder.path()).mkdir("schedule.csv.GhIjKl"));
    QVERIFY(MakeOld(folder.filePath("schedule.csv.GhIjKl")));
    QVERIFY(QFile::link("target", folder.filePath("schedule.csv.MnOpQr")));
    QVERIFY(MakeOld(folder.filePath("schedule.csv.MnOpQr")));
    // Written since this program started: another export's, perhaps running.
    QVERIFY(MakeFile(folder.filePath("schedule.csv.StUvWx")));

    ExportFile file(path);
    QVERIFY(file.Open());
    QCOMPARE(file.write("new\r\n"), qint64(5));
    QVERIFY(file.Commit());

    QStringList kept =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    kept.sort();
    QStringList expected =
        oldFiles.mid(1) + QStringList{"schedule.csv", "schedule.csv.backup", "schedule.csv.GhIjKl",
                                      "schedule.csv.MnOpQr", "schedule.csv.StUvWx"};
    expected.sort();
    QCOMPARE(kept, expected);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("new\r\n"));
  }
};

JORVANE_QTEST_GUILESS_MAIN(TestExportFile)
#include "test_export_file.moc"
