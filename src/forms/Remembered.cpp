#include "Remembered.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// Every key in one place, so that two windows never spell one differently.
const QString OpenFolderKey = QStringLiteral("folders/open");
const QString SaveFolderKey = QStringLiteral("folders/save");
const QString ReportFormatKey = QStringLiteral("report/format");
const QString DetailsGeometryKey = QStringLiteral("details/geometry");
const QString DetailsOpenKey = QStringLiteral("details/open");
const QString RecentFilesKey = QStringLiteral("recent/files");

const QString& FolderKey(TFolder folder) {
    return folder == TFolder::Open ? OpenFolderKey : SaveFolderKey;
}

} // namespace

QString RememberedFolder(TFolder folder) {
    return QSettings().value(FolderKey(folder)).toString();
}

void RememberFolderOf(TFolder folder, const QString& file) {
    QSettings().setValue(FolderKey(folder), QFileInfo(file).absolutePath());
}

TReportFormat RememberedReportFormat() {
    return QSettings().value(ReportFormatKey).toString() == QLatin1String("html")
               ? TReportFormat::Html
               : TReportFormat::Pdf;
}

void RememberReportFormat(TReportFormat format) {
    QSettings().setValue(ReportFormatKey, format == TReportFormat::Html ? QStringLiteral("html")
                                                                        : QStringLiteral("pdf"));
}

QByteArray RememberedDetailsGeometry() {
    return QSettings().value(DetailsGeometryKey).toByteArray();
}

void RememberDetailsGeometry(const QByteArray& geometry) {
    QSettings().setValue(DetailsGeometryKey, geometry);
}

bool DetailsWereOpen() {
    return QSettings().value(DetailsOpenKey, false).toBool();
}

void RememberDetailsOpen(bool open) {
    QSettings().setValue(DetailsOpenKey, open);
}

QStringList RecentFiles() {
    // A list edited by hand may hold more, or one path twice.
    QStringList files;
    for (const QString& path : QSettings().value(RecentFilesKey).toStringList()) {
        if (!path.isEmpty() && !files.contains(path) && files.size() < MaxRecentFiles) {
            files << path;
        }
    }
    return files;
}

QStringList WithRecentFile(QStringList files, const QString& path) {
    files.removeAll(path);
    files.prepend(path);
    return files.mid(0, MaxRecentFiles);
}

void NoteRecentFile(const QString& path) {
    QSettings().setValue(RecentFilesKey,
                         WithRecentFile(RecentFiles(), QFileInfo(path).absoluteFilePath()));
}

void ForgetRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    QSettings().setValue(RecentFilesKey, files);
}

void ClearRecentFiles() {
    QSettings().remove(RecentFilesKey);
}
