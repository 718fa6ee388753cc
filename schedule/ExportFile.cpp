#include "schedule/ExportFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef __linux__
#include <fcntl.h>
#endif

namespace jorvane::schedule {

namespace {

// Written data is handed to the disk in steps of this size while the file
// grows, so that the final sync before the commit does not wait for all of it.
constexpr qint64 kWritebackStep = qint64{32} << 20;

// The system's message in plain words. Qt reports file errors in the
// system's own (English) words; these are the ones a user can act on.
QString Reason(const QString& system) {
  const auto is = [&](int code) { return system.contains(qt_error_string(code)); };
  if (is(ENOSPC)) return QStringLiteral("磁盘空间不足");
  if (is(EDQUOT)) return QStringLiteral("超出了磁盘配额");
  if (is(EFBIG)) return QStringLiteral("文件超出了系统允许的大小");
  if (is(EROFS)) return QStringLiteral("该磁盘是只读的");
  if (is(EACCES) || is(EPERM) || system.contains(QLatin1String("is not writable")))
    return QStringLiteral("没有写入权限");
  if (is(ENOENT) || is(ENOTDIR)) return QStringLiteral("文件夹不存在");
  if (is(EISDIR)) return QStringLiteral("这是一个文件夹");
  if (is(ENAMETOOLONG)) return QStringLiteral("文件名太长");
  return QStringLiteral("写入时出错（%1）").arg(system);
}

// When this program started, taken as it loads: a temporary file last
// written before then is no running export's, whichever program made it.
const qint64 kProgramStart = QDateTime::currentMSecsSinceEpoch();

// Whether `name` is one of QSaveFile's named temporary files for `target`:
// the target's name, a full stop and six ASCII letters.
bool IsTemporaryName(const QString& name, const QString& target) {
  constexpr qsizetype kRandom = 6;
  if (name.size() != target.size() + 1 + kRandom || !name.startsWith(target) || name[target.size()] != u'.')
    return false;
  for (qsizetype i = name.size() - kRandom; i < name.size(); ++i) {
    const char16_t c = name[i].unicode();
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
  }
  return true;
}

// Whether the file begins as every export of ours does (a CSV's byte-order
// mark, a PDF's, an SVG's or a PNG's signature), or is empty: the name alone
// would also fit a user's own "schedule.csv.backup".
bool BeginsAsOurs(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(8);
  for (const char* signature : {"\xEF\xBB\xBF", "%PDF-", "<?xml", "\x89PNG\r\n"})
    if (head.startsWith(signature)) return true;
  return head.isEmpty();
}

// Where the filesystem has no nameless files (FUSE ones: sshfs, ntfs-3g,
// GVFS), QSaveFile writes to a named one beside the destination, which a
// crash or a kill leaves there, cut off. Removes those of earlier programs
// for `path`; nothing else in the folder is touched.
void RemoveLeftovers(const QString& path) {
  const QFileInfo target(path);
  const QDir folder = target.absoluteDir();
  const QFileInfoList entries =
      folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
  for (const QFileInfo& entry : entries) {
    if (!IsTemporaryName(entry.fileName(), target.fileName())) continue;
    if (entry.lastModified().toMSecsSinceEpoch() >= kProgramStart) continue;
    if (!BeginsAsOurs(entry.absoluteFilePath())) continue;
    QFile::remove(entry.absoluteFilePath());
  }
}

}  // namespace

ExportFile::ExportFile(const QString& path, QObject* parent)
    : QIODevice(parent), path_(QDir::toNativeSeparators(path)), file_(path) {}

ExportFile::~ExportFile() { Cancel(); }

bool ExportFile::Open() {
  existed_ = QFileInfo::exists(file_.fileName());
  RemoveLeftovers(file_.fileName());
  // Unbuffered: every write reaches the file at once, and its outcome is known.
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    Fail();
    return false;
  }
  return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ExportFile::writeData(const char* data, qint64 size) {
  if (failed_ || !file_.isOpen()) return -1;
  for (qint64 done = 0; done < size;) {
    const qint64 n = file_.write(data + done, size - done);
    if (n <= 0) {
      Fail();
      return -1;
    }
    done += n;
  }
  written_ += size;
#ifdef __linux__
  if (written_ - flushed_ >= kWritebackStep) {
    ::sync_file_range(file_.handle(), flushed_, written_ - flushed_, SYNC_FILE_RANGE_WRITE);
    flushed_ = written_;
  }
#endif
  return size;
}

qint64 ExportFile::readData(char*, qint64) { return -1; }

bool ExportFile::Commit() {
  if (failed_ || !file_.isOpen()) {
    Cancel();
    return false;
  }
  QIODevice::close();
  if (!file_.commit()) {
    Fail();
    return false;
  }
  return true;
}

void ExportFile::Cancel() {
  if (isOpen()) QIODevice::close();
  if (file_.isOpen()) {
    file_.cancelWriting();
    file_.commit();  // after cancelWriting this only discards the new file
  }
}

void ExportFile::Fail() {
  if (!failed_) systemError_ = file_.errorString();
  failed_ = true;
  if (file_.isOpen()) {
    file_.cancelWriting();
    file_.commit();
  }
}

QString ExportFile::Failure() const {
  if (!failed_) return {};
  QString text = QStringLiteral("无法保存文件“%1”：%2。").arg(path_, Reason(systemError_));
  if (existed_) text += QStringLiteral("原有的文件保持原样。");
  return text;
}

QString ExportFile::CancelledText() const {
  return existed_ ? QStringLiteral("导出已取消，文件“%1”保持原样。").arg(path_)
                  : QStringLiteral("导出已取消，没有创建文件“%1”。").arg(path_);
}

}  // namespace jorvane::schedule

#include "moc_ExportFile.cpp"
