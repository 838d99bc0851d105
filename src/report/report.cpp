#include "report.h"

#include "numbers.h"
#include "plot.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <inference.h>
#include <pthread.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvale {
namespace {

constexpr double LayoutDpi = 96;
constexpr double Line = 20;
constexpr double CellPadding = 6;
constexpr QSizeF HtmlPlotSize(640, 320);

// Read when a report is made, in the program's language then.
QString Title() {
    return QCoreApplication::translate("Report", "Monofactorial dispersional analysis");
}

QString WarningHeading() {
    return QCoreApplication::translate("Report", "Precision warning: ");
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString DateText(const QDateTime& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The lines above the tables, each a label and a text.
QList<std::pair<QString, QString>> Facts(const TRun& run, const TReportInfo& info) {
    return {{QCoreApplication::translate("Report", "Date"), DateText(info.date)},
            {QCoreApplication::translate("Report", "Number of groups"),
             QString::number(run.groupCount)},
            {QStringLiteral("n"), QString::number(run.PairCount())}};
}

QFont PixelFont(double pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(pixels));
    font.setBold(bold);
    return font;
}

// The tables' rows: compact, so that ten groups' 45 comparisons of Tukey fit on one page.
constexpr double TableLine = 16;

// A table laid out for drawing: its columns' places and widths, at its natural size.
struct TTableLayout {
    std::vector<double> at, widths; // per column, the row names' first
    double width = 0, height = 0;
};

QFont TableFont(bool bold = false) {
    return PixelFont(11, bold);
}

TTableLayout LayOutTable(const TTable& table, const QPaintDevice* device) {
    const QFontMetricsF bodyMetrics(TableFont(), device);
    const QFontMetricsF headMetrics(TableFont(true), device);
    TTableLayout layout;
    // The first column holds the row names; each column as wide as its widest number, a row's
    // reason spanning the columns it stands for.
    layout.widths.assign(static_cast<std::size_t>(table.columns.size()) + 1, 0);
    for (const QString& row : table.rows) {
        layout.widths[0] = std::max(layout.widths[0], headMetrics.horizontalAdvance(row));
    }
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        double w = headMetrics.horizontalAdvance(table.columns[c]);
        for (std::size_t r = 0; r < table.cells.size(); ++r) {
            const int reasonFrom = table.ReasonFrom(static_cast<qsizetype>(r));
            if (reasonFrom < 0 || c < reasonFrom) {
                w = std::max(w, bodyMetrics.horizontalAdvance(table.cells[r][c]));
            }
        }
        layout.widths[static_cast<std::size_t>(c) + 1] = w;
    }
    // The widest reason, where it is wider than the columns it spans, widens the last of them.
    for (std::size_t r = 0; r < table.cells.size(); ++r) {
        const int reasonFrom = table.ReasonFrom(static_cast<qsizetype>(r));
        if (reasonFrom < 0) {
            continue;
        }
        double spanned = 0;
        for (std::size_t c = static_cast<std::size_t>(reasonFrom) + 1; c < layout.widths.size();
             ++c) {
            spanned += layout.widths[c] + 2 * CellPadding;
        }
        const double needed =
            bodyMetrics.horizontalAdvance(table.cells[r][reasonFrom]) + 2 * CellPadding;
        layout.widths.back() += std::max(0.0, needed - spanned);
    }
    double x = 0;
    for (const double w : layout.widths) {
        layout.at.push_back(x);
        x += w + 2 * CellPadding;
    }
    layout.width = x;
    layout.height =
        Line + 4 + TableLine + 2 + TableLine * static_cast<double>(table.rows.size()) + TableLine;
    return layout;
}

// The scale at which a table fits the width: 1 where it fits as it is.
double TableScale(const TTableLayout& layout, double width) {
    return layout.width > width ? width / layout.width : 1.0;
}

// Draws a table with its caption from `top`, narrowed to `width` where it is wider; returns where
// the next item may start.
double DrawTable(QPainter& painter, const TTable& table, double left, double width, double top) {
    const TTableLayout layout = LayOutTable(table, painter.device());
    const double scale = TableScale(layout, width);
    painter.save();
    painter.translate(left, top);
    painter.scale(scale, scale);
    double y = 0;
    painter.setFont(PixelFont(13, true));
    painter.drawText(QRectF(0, y, width / scale, Line), Qt::AlignLeft | Qt::AlignVCenter,
                     table.caption);
    y += Line + 4;
    const QFont body = TableFont();
    const QFont head = TableFont(true);
    const auto cell = [&](std::size_t c, double rowTop) {
        return QRectF(layout.at[c] + CellPadding, rowTop, layout.widths[c], TableLine);
    };
    painter.setFont(head);
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        painter.drawText(cell(static_cast<std::size_t>(c) + 1, y),
                         Qt::AlignRight | Qt::AlignVCenter, table.columns[c]);
    }
    painter.drawLine(QPointF(0, y + TableLine), QPointF(layout.width, y + TableLine));
    y += TableLine + 2;
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        painter.setFont(head);
        painter.drawText(cell(0, y), Qt::AlignLeft | Qt::AlignVCenter, table.rows[r]);
        painter.setFont(body);
        const QStringList& cells = table.cells[static_cast<std::size_t>(r)];
        const int reasonFrom = table.ReasonFrom(r);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (c == reasonFrom) {
                // Why the row has no numbers, over the cells it stands for.
                const double from = layout.at[static_cast<std::size_t>(c) + 1] + CellPadding;
                painter.drawText(QRectF(from, y, layout.width - from, TableLine),
                                 Qt::AlignLeft | Qt::AlignVCenter, cells[c]);
                break;
            }
            painter.drawText(cell(static_cast<std::size_t>(c) + 1, y),
                             Qt::AlignRight | Qt::AlignVCenter, cells[c]);
        }
        y += TableLine;
    }
    painter.restore();
    return top + layout.height * scale;
}

// In the print colours, whatever the desktop's theme: paper is white.
void DrawPlotIn(QPainter& painter, const QRectF& frame, const TRun& run,
                const TInference& inference, char decimalSeparator) {
    const QFont font = PixelFont(12);
    painter.setFont(font);
    DrawPlot(painter,
             PlotGeometry(PlotDataOf(run, inference), frame, QFontMetricsF(font, painter.device()),
                          decimalSeparator),
             PrintColours());
}

// what: "The report could not be saved to %1: %2", or the same of the data.
QString SaveFailure(const QString& what, const QString& path, const QString& reason) {
    return what.arg(path, reason);
}

// Writes all of content to the descriptor, each write checked: a device may take part of it, or
// refuse it (no space), and a pipe may lose its reader. SIGPIPE is held back meanwhile, so that
// a reader that goes away fails the save instead of ending the program. Returns errno, or 0.
int WriteAll(int descriptor, const QByteArray& content) {
    sigset_t brokenPipe, previous;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);
    int failure = 0;
    for (qsizetype written = 0; written < content.size() && failure == 0;) {
        const ssize_t count = write(descriptor, content.constData() + written,
                                    static_cast<std::size_t>(content.size() - written));
        if (count > 0) {
            written += count;
        } else if (count == 0 || errno != EINTR) {
            failure = count == 0 ? ENOSPC : errno;
        }
    }
    if (failure == EPIPE && sigismember(&previous, SIGPIPE) == 0) {
        // Taken while still held back, the signal of the failed write ends nothing.
        const timespec now{};
        sigtimedwait(&brokenPipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return failure;
}

// A target that exists and is no regular file (a device, a named pipe, after following links) is
// written into, as cp does: renaming a file over it would replace the device or the pipe itself.
QString WriteInto(const QString& what, const QString& path, const QByteArray& content, bool pipe) {
    // Without O_NONBLOCK, opening a pipe that nothing reads from would wait, and the window with
    // it.
    const int descriptor =
        open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return SaveFailure(what, path,
                           pipe && errno == ENXIO
                               ? QCoreApplication::translate(
                                     "Report", "it is a named pipe that nothing reads from")
                               : QString::fromLocal8Bit(std::strerror(errno)));
    }
    struct stat opened {};
    int failure = fstat(descriptor, &opened) != 0 ? errno : 0;
    if (failure == 0 && S_ISREG(opened.st_mode)) {
        // Opened without truncation, a regular file would keep the end of its old content.
        close(descriptor);
        return SaveFailure(what, path,
                           QCoreApplication::translate(
                               "Report", "it was replaced by a file while it was being saved"));
    }
    const int flags = fcntl(descriptor, F_GETFL);
    if (failure == 0 && (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
        failure = errno;
    }
    if (failure == 0) {
        failure = WriteAll(descriptor, content);
    }
    if (close(descriptor) != 0 && failure == 0 && errno != EINTR) {
        failure = errno;
    }
    if (failure == 0) {
        return {};
    }
    return SaveFailure(what, path,
                       failure == EPIPE
                           ? QCoreApplication::translate(
                                 "Report", "what read from the pipe stopped before the end")
                           : QString::fromLocal8Bit(std::strerror(failure)));
}

// Writes the whole content through a file beside `path` that is renamed over it only once
// complete. One unbuffered write, so that a short write (the disk full, a file size limit) is
// seen: the file engine reports it as a smaller count, not as an error. What exists and is
// neither a regular file nor a folder is written into instead (WriteInto).
QString SaveWhole(const QString& what, const QString& path, const QByteArray& content) {
    struct stat target {};
    if (stat(QFile::encodeName(path).constData(), &target) == 0 && !S_ISREG(target.st_mode) &&
        !S_ISDIR(target.st_mode)) {
        return WriteInto(what, path, content, S_ISFIFO(target.st_mode));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return SaveFailure(what, path, file.errorString());
    }
    if (file.write(content) != content.size()) {
        const QString reason =
            file.error() != QFileDevice::NoError
                ? file.errorString()
                : QCoreApplication::translate(
                      "Report", "not all of it could be written; the disk may be full");
        file.cancelWriting();
        return SaveFailure(what, path, reason);
    }
    if (!file.commit()) {
        return SaveFailure(what, path, file.errorString());
    }
    return {};
}

void WriteTable(QXmlStreamWriter& xml, const TTable& table) {
    xml.writeStartElement(QStringLiteral("table"));
    xml.writeTextElement(QStringLiteral("caption"), table.caption);
    xml.writeStartElement(QStringLiteral("tr"));
    xml.writeEmptyElement(QStringLiteral("td"));
    for (const QString& column : table.columns) {
        xml.writeStartElement(QStringLiteral("th"));
        xml.writeAttribute(QStringLiteral("scope"), QStringLiteral("col"));
        xml.writeCharacters(column);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        xml.writeStartElement(QStringLiteral("tr"));
        xml.writeStartElement(QStringLiteral("th"));
        xml.writeAttribute(QStringLiteral("scope"), QStringLiteral("row"));
        xml.writeCharacters(table.rows[r]);
        xml.writeEndElement();
        const QStringList& cells = table.cells[static_cast<std::size_t>(r)];
        const int reasonFrom = table.ReasonFrom(r);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            xml.writeStartElement(QStringLiteral("td"));
            if (c == reasonFrom) {
                // Why the row has no numbers, over the cells it stands for.
                xml.writeAttribute(QStringLiteral("colspan"), QString::number(cells.size() - c));
                xml.writeAttribute(QStringLiteral("class"), QStringLiteral("reason"));
                xml.writeCharacters(cells[c]);
                xml.writeEndElement();
                break;
            }
            xml.writeCharacters(cells[c]);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// The tables of the report after the result lines, in their order, the plot after the groups:
// the analysis, then the tests on the data.
struct TReportTables {
    std::vector<TTable> analysis; // drawn before the plot
    std::vector<TTable> tests;    // after it
};

TReportTables ReportTables(const TRun& run, const TInference& inference, char decimalSeparator) {
    TReportTables tables;
    if (run.warning.shown) {
        // The lines as shown and, beside them, as the values as typed give them.
        tables.analysis.push_back(QtTable(LinesTable(run, decimalSeparator)));
    }
    tables.analysis.push_back(QtTable(VarianceTable(run, decimalSeparator)));
    tables.analysis.push_back(QtTable(GroupTable(run, inference, decimalSeparator)));
    tables.tests = {QtTable(EffectSizeTable(inference, decimalSeparator)),
                    QtTable(TestTable(inference, decimalSeparator)),
                    QtTable(TukeyTable(inference, run.groupCount, decimalSeparator))};
    return tables;
}

// The plot's height: at most this share of the width, and at least this share where the page is
// short of room, before the plot moves to a page of its own.
constexpr double PlotShare = 0.6;
constexpr double LeastPlotShare = 0.33;

} // namespace

QString PrecisionWarningLine(const TRun& run) {
    return WarningHeading() + Text(run.warning.text);
}

int PaintReport(QPainter& painter, const QRectF& page, const TRun& run, const TReportInfo& info) {
    painter.save();
    // Laid out at 96 dots an inch; the fonts are sized in pixels so that they scale with it.
    const double scale = painter.device()->logicalDpiX() / LayoutDpi;
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    const double width = page.width() / scale;
    const double height = page.height() / scale;
    painter.setPen(Qt::black);

    double top = 0;
    painter.setFont(PixelFont(20, true));
    painter.drawText(QRectF(0, top, width, 30), Qt::AlignLeft | Qt::AlignVCenter, Title());
    top += 40;
    painter.setFont(PixelFont(12));
    for (const auto& [label, text] : Facts(run, info)) {
        painter.drawText(QRectF(0, top, width, Line), Qt::AlignLeft | Qt::AlignVCenter,
                         label + QStringLiteral(": ") + text);
        top += Line;
    }
    top += Line / 2;
    painter.setFont(PixelFont(16));
    for (const std::string& line : run.lines) {
        painter.drawText(QRectF(0, top, width, 24), Qt::AlignLeft | Qt::AlignVCenter, Text(line));
        top += 24;
    }
    top += Line / 2;
    if (run.warning.shown) {
        painter.setFont(PixelFont(12));
        const QString warning = PrecisionWarningLine(run);
        const QRectF box = painter.boundingRect(QRectF(0, top, width, height - top),
                                                Qt::TextWordWrap | Qt::AlignLeft, warning);
        painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft, warning);
        top = box.bottom() + Line;
    }

    // Every table whole on one page: one that does not fit below what is drawn starts a page.
    auto* paged = dynamic_cast<QPagedPaintDevice*>(painter.device());
    int pages = 1;
    const auto room = [&](double needed) {
        if (top > 0 && top + needed > height && paged != nullptr && paged->newPage()) {
            ++pages;
            top = 0;
        }
    };
    // A table's height on the page, less the gap after it, which the page's end may take.
    const auto heightOf = [&](const TTable& table) {
        const TTableLayout layout = LayOutTable(table, painter.device());
        return (layout.height - TableLine) * TableScale(layout, width);
    };
    // The tests on the data are made here, when a report is asked for.
    const TInference inference = Infer(run);
    const TReportTables tables = ReportTables(run, inference, info.decimalSeparator);
    for (const TTable& table : tables.analysis) {
        room(heightOf(table));
        top = DrawTable(painter, table, 0, width, top);
    }
    // The plot as large as it may be beside the tests that follow it on its page.
    const double best = width * PlotShare;
    const double least = width * LeastPlotShare;
    room(least + Line);
    double after = Line; // the gap below the plot
    for (const TTable& table : tables.tests) {
        if (top + least + after + heightOf(table) > height) {
            break;
        }
        after += heightOf(table) + TableLine;
    }
    const double plotHeight = std::clamp(height - top - after, least, best);
    DrawPlotIn(painter, QRectF(0, top, width, plotHeight), run, inference, info.decimalSeparator);
    top += plotHeight + Line;
    for (const TTable& table : tables.tests) {
        room(heightOf(table));
        top = DrawTable(painter, table, 0, width, top);
    }
    painter.restore();
    return pages;
}

QByteArray ReportHtml(const TRun& run, const TReportInfo& info) {
    // The tests on the data are made here, when a report is asked for.
    const TInference inference = Infer(run);
    // The plot at twice the size it is shown, for sharp screens and print.
    QImage image((HtmlPlotSize * 2).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    {
        QPainter painter(&image);
        DrawPlotIn(painter, QRectF(QPointF(0, 0), HtmlPlotSize), run, inference,
                   info.decimalSeparator);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    QByteArray html;
    QXmlStreamWriter xml(&html);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE html>"));
    xml.writeStartElement(QStringLiteral("html"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/1999/xhtml"));
    xml.writeAttribute(
        QStringLiteral("lang"),
        QCoreApplication::translate("Report", "en", "the language code of the report"));
    xml.writeStartElement(QStringLiteral("head"));
    xml.writeEmptyElement(QStringLiteral("meta"));
    xml.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
    xml.writeTextElement(QStringLiteral("title"), Title());
    xml.writeTextElement(QStringLiteral("style"),
                         QStringLiteral("body { font-family: sans-serif; } "
                                        "table { border-collapse: collapse; margin: 1em 0; } "
                                        "caption { font-weight: bold; text-align: left; } "
                                        "th, td { padding: 0.2em 0.6em; } "
                                        "td { text-align: right; } "
                                        "td.reason { text-align: left; } "
                                        "pre { font-size: 120%; }"));
    xml.writeEndElement(); // head
    xml.writeStartElement(QStringLiteral("body"));
    xml.writeTextElement(QStringLiteral("h1"), Title());
    xml.writeStartElement(QStringLiteral("dl"));
    for (const auto& [label, text] : Facts(run, info)) {
        xml.writeTextElement(QStringLiteral("dt"), label);
        xml.writeTextElement(QStringLiteral("dd"), text);
    }
    xml.writeEndElement(); // dl
    // Preformatted: the lines exactly as shown, their padding blanks included.
    xml.writeStartElement(QStringLiteral("pre"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("results"));
    QStringList lines;
    for (const std::string& line : run.lines) {
        lines << Text(line);
    }
    xml.writeCharacters(lines.join(QLatin1Char('\n')));
    xml.writeEndElement();
    if (run.warning.shown) {
        xml.writeStartElement(QStringLiteral("p"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("precision-warning"));
        xml.writeTextElement(QStringLiteral("strong"), WarningHeading());
        xml.writeCharacters(Text(run.warning.text));
        xml.writeEndElement();
    }
    const TReportTables tables = ReportTables(run, inference, info.decimalSeparator);
    for (const TTable& table : tables.analysis) {
        WriteTable(xml, table);
    }
    xml.writeEmptyElement(QStringLiteral("img"));
    xml.writeAttribute(QStringLiteral("src"), QStringLiteral("data:image/png;base64,") +
                                                  QString::fromLatin1(png.toBase64()));
    xml.writeAttribute(QStringLiteral("width"), QString::number(HtmlPlotSize.width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(HtmlPlotSize.height()));
    xml.writeAttribute(QStringLiteral("alt"), QCoreApplication::translate("Plot", PlotDescription));
    for (const TTable& table : tables.tests) {
        WriteTable(xml, table);
    }
    xml.writeEndElement(); // body
    xml.writeEndElement(); // html
    xml.writeEndDocument();
    return html;
}

void WriteReportPdf(QIODevice& device, const TRun& run, const TReportInfo& info) {
    QPdfWriter writer(&device);
    writer.setTitle(Title());
    writer.setCreator(QStringLiteral("Brenvale"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
    QPainter painter(&writer);
    PaintReport(painter, QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(300).size()),
                run, info);
}

bool IsPdfName(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

QString SaveReport(const QString& path, const TRun& run, const TReportInfo& info) {
    QByteArray content;
    if (IsPdfName(path)) {
        QBuffer buffer(&content);
        buffer.open(QIODevice::WriteOnly);
        WriteReportPdf(buffer, run, info);
    } else {
        content = ReportHtml(run, info);
    }
    return SaveWhole(
        QCoreApplication::translate("Report", "The report could not be saved to %1: %2"), path,
        content);
}

QString SaveData(const QString& path, const TRun& run, char decimalSeparator) {
    return SaveWhole(QCoreApplication::translate("Report", "The data could not be saved to %1: %2"),
                     path, DataCsvText(run, decimalSeparator).toUtf8());
}

} // namespace brenvale
