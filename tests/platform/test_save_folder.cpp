// Where the save dialogs start: never the root "/" that Qt takes for home
// when HOME is unset or empty.

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "platform/SaveFolder.h"
#include "tests/support/QtTestMain.h"

class TestSaveFolder : public QObject {
  Q_OBJECT

  QTemporaryDir home_;
  QByteArray savedHome_;
  bool hadHome_ = false;

 private slots:
  void init() {
    hadHome_ = qEnvironmentVariableIsSet("HOME");
    savedHome_ = qgetenv("HOME");
    // The documents folder is the home's own, whatever the machine's user dirs say.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath("config")));
    QDir(home_.path()).rmdir(QStringLiteral("Documents"));
  }
  void cleanup() {
    if (hadHome_)
      qputenv("HOME", savedHome_);
    else
      qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
  }

  void folder_data() {
    QTest::addColumn<QString>("home");  // "-" for unset; "tmp" for a scratch home
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("folder");  // "." for the current folder
    QTest::newRow("HOME unset") << "-" << false << ".";
    QTest::newRow("HOME empty") << "" << false << ".";
    QTest::newRow("home without documents") << "tmp" << false << "tmp";
    QTest::newRow("home with documents") << "tmp" << true << "tmp/Documents";
  }
  void folder() {
    QFETCH(QString, home);
    QFETCH(bool, documents);
    QFETCH(QString, folder);
    if (home == "-")
      qunsetenv("HOME");
    else
      qputenv("HOME", QFile::encodeName(home == "tmp" ? home_.path() : home));
    if (documents) QVERIFY(QDir(home_.path()).mkdir(QStringLiteral("Documents")));
    const QString expected =
        folder == "." ? QDir::currentPath() : QString(folder).replace(QStringLiteral("tmp"), home_.path());
    QCOMPARE(jorvane::platform::SaveFolder(), expected);
  }
};

JORVANE_QTEST_MAIN(TestSaveFolder)

#include "test_save_folder.moc"
