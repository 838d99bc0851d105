// The numbers, tables and report files of a run, from runs made by the run unit.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <datafile.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <inference.h>
#include <map>
#include <numbers.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <report.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using brenvale::TRun;

struct TData {
    std::vector<std::string> x, y;
    std::string k;
};

std::shared_ptr<const TRun> Succeeded(const TData& data, char separator = '.') {
    const std::vector<std::string_view> x(data.x.begin(), data.x.end());
    const std::vector<std::string_view> y(data.y.begin(), data.y.end());
    const brenvale::TRunOutcome outcome = brenvale::RunAnalysis(x, y, data.k, separator);
    EXPECT_EQ(outcome.status, brenvale::TRunStatus::Succeeded) << outcome.message;
    return outcome.run;
}

const TData firstRows = {{"1", "2", "3", "4", "5", "6"}, {"2", "4", "3", "8", "9", "7"}, "2"};
// Seven constant leading digits: the singles lose the differences, and the run warns.
const TData sevenDigits = {
    {"1", "2", "3", "4", "5", "6"},
    {"2000001.1", "2000001.3", "2000001.2", "2000001.9", "2000002.1", "2000001.8"},
    "2"};

// Group 2 holds one pair: Welch's test and the interval of its mean say why they have no numbers.
const TData groupOfOne = {{"1", "1", "1", "1", "2", "3", "3", "3"},
                          {"2.5", "3.1", "2.8", "3.6", "7.25", "4.4", "5.1", "4.9"},
                          "3"};

QDateTime FixedDate() {
    return QDateTime(QDate(2026, 12, 19), QTime(1, 30));
}

float Bits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// ---- numbers

struct TSampleCase {
    std::uint32_t bits;
    char separator;
    const char* text;
};

class SampleText : public testing::TestWithParam<TSampleCase> {};

TEST_P(SampleText, ShortestThatReadsBack) {
    const TSampleCase& c = GetParam();
    const float value = Bits(c.bits);
    const QString text = brenvale::SampleText(value, c.separator);
    EXPECT_EQ(text.toStdString(), c.text);
    // What is shown reads back, in the same region, as the same single.
    const float back = brenvale::StoreSample(brenvale::TextToWide(text.toStdString(), c.separator));
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, SampleText,
    testing::Values(TSampleCase{0x42160000, '.', "37.5"}, TSampleCase{0x42160000, ',', "37,5"},
                    TSampleCase{0x40800000, ',', "4"}, TSampleCase{0x3dcccccd, ',', "0,1"},
                    TSampleCase{0x6a7ec589, '.', "7.7e+25"},
                    TSampleCase{0x49742400, '.', "1000000"},       // 1e6
                    TSampleCase{0x3a03126f, ',', "0,0005"},        // 5e-4
                    TSampleCase{0x3727c5ac, '.', "0.00001"},       // the nearest single to 1e-5
                    TSampleCase{0x5a0e1bca, '.', "1e+16"},         // 7.7e25
                    TSampleCase{0x7f7fffff, ',', "3,4028235e+38"}, // the largest single
                    TSampleCase{0xff7fffff, '.', "-3.4028235e+38"},
                    TSampleCase{0x00000001, '.', "1e-45"}, // the least subnormal
                    TSampleCase{0x80000000, '.', "-0"}));

TEST(Tables, HeldAsTheViewsHoldThem) {
    const auto run = Succeeded(firstRows);
    const brenvale::TTable table = brenvale::QtTable(brenvale::GroupTable(*run, ','));
    EXPECT_EQ(table.caption, QStringLiteral("Groups"));
    EXPECT_EQ(table.columns, QStringList({"Interval", "n", "Mean", "Standard deviation"}));
    EXPECT_EQ(table.rows, QStringList({"1", "2"}));
    EXPECT_EQ(table.cells[0], QStringList({"[1; 3,50025)", "3", "3", "1"}));
}

TEST(Tables, CopyAndCsv) {
    const auto run = Succeeded(firstRows);
    EXPECT_EQ(brenvale::ResultsCopyText(*run, ',').toStdString(),
              "Factor influence\t0,904\n"
              "Factor influence mistake\t0,024\n"
              "Casual influence\t0,096\n"
              "Relation of deviathes\t37,500\n"
              "Factor degrees of freedom\t1\n"
              "Residual degrees of freedom\t4\n"
              "Probability by chance\t0,003602");
    const auto tenths = Succeeded({{"1.5", "2", "3"}, {"0.1", "2.5", "3"}, "2"});
    EXPECT_EQ(brenvale::DataCsvText(*tenths, ',').toStdString(),
              "Undependent factor;Dependent factor\r\n1,5;0,1\r\n2;2,5\r\n3;3\r\n");
    EXPECT_EQ(brenvale::DataCsvText(*tenths, '.').toStdString(),
              "Undependent factor,Dependent factor\r\n1.5,0.1\r\n2,2.5\r\n3,3\r\n");
}

// What "Save data" writes reads back, through the data file reader, as the same run: the same
// stored values to the bit, in either region.
TEST(Tables, SavedDataReadsBackAsTheSameRun) {
    for (const char separator : {'.', ','}) {
        const auto run = Succeeded(sevenDigits);
        const brenvale::TDataFile file =
            brenvale::ReadDataFile(brenvale::DataCsvText(*run, separator).toStdString());
        ASSERT_FALSE(file.Refused()) << file.refusal;
        EXPECT_EQ(file.columns.decimalSeparator, separator);
        ASSERT_TRUE(file.columns.names.has_value());
        EXPECT_EQ((*file.columns.names)[1], "Dependent factor");
        const TData read = {file.columns.x, file.columns.y, "2"};
        const auto again = Succeeded(read, separator);
        EXPECT_EQ(again->x, run->x);
        EXPECT_EQ(again->y, run->y);
        EXPECT_EQ(again->lines, run->lines);
    }
}

// ---- the report files

struct TTextRun {
    QString text;
    int exitCode;
};

TTextRun Command(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return {QString::fromUtf8(process.readAllStandardOutput()), process.exitCode()};
}

class ReportFile : public testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

// What pdftotext reads off the page, laid out as on paper.
QString PdfText(const QString& path) {
    return Command(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .text;
}

TEST_F(ReportFile, PdfHoldsTheRunOnOneA4Page) {
    const auto run = Succeeded(firstRows);
    const QString path = Path("report.pdf");
    ASSERT_EQ(brenvale::SaveReport(path, *run, {FixedDate(), ','}), QString());
    const TTextRun info = Command(QStringLiteral("pdfinfo"), {path});
    ASSERT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    // A4 is 595.276 by 841.89 points.
    EXPECT_TRUE(info.text.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))))
        << info.text.toStdString();

    const QString text = PdfText(path);
    const auto has = [&text](const QString& pattern) {
        return text.contains(QRegularExpression(pattern));
    };
    EXPECT_TRUE(has(QStringLiteral("Date: 2026-12-19 01:30"))) << text.toStdString();
    EXPECT_TRUE(has(QStringLiteral("Number of groups: 2")));
    EXPECT_TRUE(has(QStringLiteral("n: 6")));
    for (const std::string& line : run->lines) {
        // pdftotext gives one blank where the line's padding has two.
        EXPECT_TRUE(text.contains(QString::fromStdString(line).simplified())) << line;
    }
    EXPECT_TRUE(has(QStringLiteral("Between groups\\s+37,5\\s+1\\s+37,5\\s+37,5\\s+0,003602")))
        << text.toStdString();
    EXPECT_TRUE(has(QStringLiteral("Within groups\\s+4\\s+4\\s+1\\n")));
    EXPECT_TRUE(has(QStringLiteral("Total\\s+41,5\\s+5\\n")));
    // The groups with the intervals of their means, and the tests on the data.
    EXPECT_TRUE(has(
        QStringLiteral("1\\s+\\[1; 3,50025\\)\\s+3\\s+3\\s+0,515862288\\s+5,484137712\\s+1\\n")));
    EXPECT_TRUE(has(QStringLiteral(
        "2\\s+\\[3,50025; 6,0005\\)\\s+3\\s+8\\s+5,51586229\\s+10,48413771\\s+1\\n")));
    EXPECT_TRUE(
        has(QStringLiteral("\u03B7\u00B2\\s+0,9036144578\\s+0,2944607879\\s+0,9493613904")));
    EXPECT_TRUE(has(QStringLiteral("Welch\\s+F\\s+37,5\\s+1\\s+4\\s+0,003602")));
    EXPECT_TRUE(has(QStringLiteral("Kruskal\u2013Wallis\\s+H\\s+3,857142857\\s+1\\s+0,04953")));
    EXPECT_TRUE(
        has(QStringLiteral("2\\s*\u2212\\s*1\\s+5\\s+2,733042064\\s+7,266957936\\s+0,003602")));
    EXPECT_FALSE(has(QStringLiteral("Precision warning")));
    // The plot's axis names.
    EXPECT_TRUE(has(QStringLiteral("Undependent factor")));

    // And it renders: the page as a picture, with the plot's points on it.
    const QString picture = Path("page");
    ASSERT_EQ(Command(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                       QStringLiteral("-singlefile"), path, picture})
                  .exitCode,
              0);
    QImage page(picture + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int blue = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            blue += c.blue() > 150 && c.red() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 6);
}

// Ten groups of fifty: y in thousandths about 10 + g / 4, after `offset`.
TData TenGroupsOfFifty(const std::string& offset) {
    TData data{{}, {}, "10"};
    for (int g = 0; g < 10; ++g) {
        for (int j = 0; j < 50; ++j) {
            const int milli = 10000 + 250 * g + (j * 7919 + g * 104729) % 2000 - 1000;
            data.x.push_back(std::to_string(g + 1));
            const std::string whole = std::to_string(milli / 1000);
            data.y.push_back(offset + std::string(offset.empty() ? 0 : 3 - whole.size(), '0') +
                             whole + "." + std::to_string(1000 + milli % 1000).substr(1));
        }
    }
    return data;
}

struct TPagesCase {
    const char* name;
    TData data;
    bool warned;
    int pages;
};

class ReportPages : public ReportFile, public testing::WithParamInterface<TPagesCase> {};

// One page where all fits; where it does not, every table whole on one page or the next, and
// the plot on the first. Each table's rows are read off the page that holds its caption, every
// cell in its row.
TEST_P(ReportPages, HoldEveryTableWhole) {
    const TPagesCase& c = GetParam();
    const auto run = Succeeded(c.data);
    ASSERT_EQ(run->warning.shown, c.warned);
    const QString path = Path("pages.pdf");
    ASSERT_EQ(brenvale::SaveReport(path, *run, {FixedDate(), '.'}), QString());
    const TTextRun info = Command(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(
        info.text.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
        << info.text.toStdString();
    // Each page's lines without their blanks, which pdftotext places as it measures.
    std::vector<QStringList> pages;
    for (int p = 1; p <= c.pages; ++p) {
        const QString text =
            Command(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(p),
                     QStringLiteral("-l"), QString::number(p), path, QStringLiteral("-")})
                .text;
        QStringList lines;
        for (QString line : text.split(QLatin1Char('\n'))) {
            lines << line.remove(QRegularExpression(QStringLiteral("\\s")));
        }
        pages.push_back(lines);
    }
    const brenvale::TInference inference = brenvale::Infer(*run);
    const std::vector<brenvale::TTextTable> tables = {
        brenvale::VarianceTable(*run, '.'), brenvale::GroupTable(*run, inference, '.'),
        brenvale::EffectSizeTable(inference, '.'), brenvale::TestTable(inference, '.'),
        brenvale::TukeyTable(inference, run->groupCount, '.')};
    for (const brenvale::TTextTable& table : tables) {
        const brenvale::TTable qt = brenvale::QtTable(table);
        const auto page = std::find_if(pages.begin(), pages.end(), [&](const QStringList& lines) {
            return lines.contains(QString(qt.caption).remove(QLatin1Char(' ')));
        });
        ASSERT_NE(page, pages.end()) << table.caption;
        for (qsizetype r = 0; r < qt.rows.size(); ++r) {
            QString row = qt.rows[r] + qt.cells[static_cast<std::size_t>(r)].join(QString());
            row.remove(QRegularExpression(QStringLiteral("\\s")));
            EXPECT_TRUE(page->contains(row))
                << table.caption << ": " << row.toStdString() << " not on its page";
        }
    }
    EXPECT_EQ(run->groupCount * (run->groupCount - 1) / 2,
              static_cast<int>(tables.back().rows.size()));
    // The plot's points on the first page.
    const QString picture = Path("first");
    ASSERT_EQ(Command(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), QStringLiteral("-singlefile"), path, picture})
                  .exitCode,
              0);
    const QImage first(picture + QStringLiteral(".png"));
    int blue = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QColor colour = first.pixelColor(x, y);
            blue += colour.blue() > 150 && colour.red() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReportPages,
    testing::Values(TPagesCase{"HouseExample", firstRows, false, 1},
                    // 45 comparisons of Tukey: the tests on the second page.
                    TPagesCase{"TenGroupsOfFifty", TenGroupsOfFifty(""), false, 2},
                    // The same at thirteen digits: the warning and the lines as typed too.
                    TPagesCase{"TenGroupsWarned", TenGroupsOfFifty("1000000000"), true, 2}),
    [](const testing::TestParamInfo<TPagesCase>& info) { return info.param.name; });

TEST_F(ReportFile, PdfCarriesThePrecisionWarning) {
    const auto run = Succeeded(sevenDigits);
    ASSERT_TRUE(run->warning.shown);
    const QString path = Path("warned.pdf");
    ASSERT_EQ(brenvale::SaveReport(path, *run, {FixedDate(), '.'}), QString());
    const QString text = PdfText(path).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Precision warning: ") +
                              QString::fromStdString(run->warning.text).simplified()))
        << text.toStdString();
}

// The HTML read back with an XML parser: the text of every element by its name, in order.
std::map<QString, QStringList> ParseHtml(const QByteArray& html, QString* error) {
    std::map<QString, QStringList> texts;
    QXmlStreamReader xml(html);
    QStringList open;
    QStringList content;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            open << xml.name().toString();
            content << QString();
            if (xml.attributes().hasAttribute(QLatin1String("colspan"))) {
                texts[xml.name().toString() + QStringLiteral(" colspan")]
                    << xml.attributes().value(QLatin1String("colspan")).toString();
            }
            if (xml.name() == QLatin1String("img")) {
                texts[QStringLiteral("img src")]
                    << xml.attributes().value(QLatin1String("src")).toString();
            }
        } else if (xml.isCharacters() && !content.isEmpty()) {
            content.last() += xml.text();
        } else if (xml.isEndElement()) {
            texts[open.takeLast()] << content.takeLast();
        }
    }
    *error = xml.hasError() ? xml.errorString() : QString();
    return texts;
}

TEST_F(ReportFile, HtmlParsesAndHoldsTheRun) {
    for (const TData* data : {&firstRows, &sevenDigits, &groupOfOne}) {
        const auto run = Succeeded(*data);
        const QString path = Path("report.html");
        ASSERT_EQ(brenvale::SaveReport(path, *run, {FixedDate(), '.'}), QString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray html = file.readAll();
        QString error;
        auto texts = ParseHtml(html, &error);
        ASSERT_EQ(error, QString());
        EXPECT_EQ(texts[QStringLiteral("dd")],
                  QStringList({"2026-12-19 01:30", QString::fromStdString(data->k),
                               QString::number(run->PairCount())}));
        QStringList lines;
        for (const std::string& line : run->lines) {
            lines << QString::fromStdString(line);
        }
        EXPECT_EQ(texts[QStringLiteral("pre")], QStringList({lines.join(QLatin1Char('\n'))}));
        // Every cell of the tables, row by row, each table after its empty corner cell; the
        // result lines as typed beside those shown where the warning shows.
        // The tables of the tests on the data after the plot.
        const brenvale::TInference inference = brenvale::Infer(*run);
        std::vector<brenvale::TTable> tables;
        if (run->warning.shown) {
            tables.push_back(brenvale::QtTable(brenvale::LinesTable(*run, '.')));
        }
        tables.push_back(brenvale::QtTable(brenvale::VarianceTable(*run, '.')));
        tables.push_back(brenvale::QtTable(brenvale::GroupTable(*run, inference, '.')));
        tables.push_back(brenvale::QtTable(brenvale::EffectSizeTable(inference, '.')));
        tables.push_back(brenvale::QtTable(brenvale::TestTable(inference, '.')));
        tables.push_back(brenvale::QtTable(brenvale::TukeyTable(inference, run->groupCount, '.')));
        QStringList cells, spans;
        for (const auto& table : tables) {
            cells << QString();
            // A row's reason is one cell that spans those it stands for.
            for (std::size_t r = 0; r < table.cells.size(); ++r) {
                const int reasonFrom = table.ReasonFrom(static_cast<qsizetype>(r));
                cells << (reasonFrom < 0 ? table.cells[r] : table.cells[r].mid(0, reasonFrom + 1));
                if (reasonFrom >= 0) {
                    spans << QString::number(table.cells[r].size() - reasonFrom);
                }
            }
        }
        EXPECT_EQ(texts[QStringLiteral("td")], cells);
        // Group 2's interval and deviation over three cells, Welch's reason over five.
        EXPECT_EQ(texts[QStringLiteral("td colspan")],
                  data == &groupOfOne ? QStringList({"3", "5"}) : QStringList());
        EXPECT_EQ(spans, texts[QStringLiteral("td colspan")]);
        EXPECT_EQ(texts[QStringLiteral("strong")].size(), run->warning.shown ? 1 : 0);
        if (run->warning.shown) {
            EXPECT_TRUE(texts[QStringLiteral("p")].front().endsWith(
                QString::fromStdString(run->warning.text)));
        }
        // The plot, as a picture that loads.
        ASSERT_EQ(texts[QStringLiteral("img src")].size(), 1);
        const QString src = texts[QStringLiteral("img src")].front();
        ASSERT_TRUE(src.startsWith(QStringLiteral("data:image/png;base64,")));
        QImage plot;
        EXPECT_TRUE(plot.loadFromData(QByteArray::fromBase64(src.mid(22).toLatin1()), "PNG"));
        EXPECT_EQ(plot.size(), QSize(1280, 640));
    }
}

// A save that fails says why and leaves the file that was there as it was, and no other file.
TEST_F(ReportFile, FailedSaveLeavesTheOldFile) {
    const auto run = Succeeded(firstRows);
    EXPECT_TRUE(brenvale::SaveReport(Path("missing/r.pdf"), *run, {FixedDate(), '.'})
                    .startsWith(QStringLiteral("The report could not be saved to ") +
                                Path("missing/r.pdf") + QStringLiteral(": ")));
    EXPECT_FALSE(QFile::exists(Path("missing/r.pdf")));

    // No space: the process may write no more than a few bytes to any file.
    const QString old = Path("old.pdf");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the old report");
    }
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 20;
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const QString report = brenvale::SaveReport(old, *run, {FixedDate(), '.'});
    const QString data = brenvale::SaveData(Path("old.pdf"), *Succeeded(firstRows), '.');
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_TRUE(report.startsWith(QStringLiteral("The report could not be saved to ") + old))
        << report.toStdString();
    EXPECT_TRUE(data.startsWith(QStringLiteral("The data could not be saved to ") + old))
        << data.toStdString();
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the old report"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.pdf"}));
}

// ---- targets that are no regular file

bool Is(const QString& path, mode_t type, bool followLinks = true) {
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    return (followLinks ? stat(name.constData(), &status) : lstat(name.constData(), &status)) ==
               0 &&
           (status.st_mode & S_IFMT) == type;
}

void Link(const QString& target, const QString& link) {
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
              0);
}

// What the pipe holds now, read without waiting.
QByteArray Available(int descriptor) {
    QByteArray bytes;
    char buffer[65536];
    for (ssize_t count; (count = read(descriptor, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, count);
    }
    return bytes;
}

const QByteArray firstRowsCsv = "Undependent factor,Dependent factor\r\n1,2\r\n2,4\r\n3,3\r\n"
                                "4,8\r\n5,9\r\n6,7\r\n";

// A named pipe, reached through a link, is written into and stays a pipe: a reader gets every
// byte, none is refused at once, and one that goes away fails the save without ending the program.
TEST_F(ReportFile, NamedPipeIsWrittenIntoNeverReplaced) {
    const auto run = Succeeded(firstRows);
    const QString pipe = Path("pipe"), link = Path("link.pdf");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Link(pipe, link);
    EXPECT_EQ(brenvale::SaveData(link, *run, '.'), "The data could not be saved to " + link +
                                                       ": it is a named pipe that nothing reads "
                                                       "from");
    ASSERT_TRUE(Is(pipe, S_IFIFO));

    // A reader, and a writer that keeps the pipe open after each save: what the pipe holds is
    // what the save wrote, and nothing more.
    const int reader = open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int keeper = open(QFile::encodeName(pipe).constData(), O_WRONLY);
    ASSERT_GE(keeper, 0);
    EXPECT_EQ(brenvale::SaveData(link, *run, '.'), QString());
    EXPECT_EQ(Available(reader), firstRowsCsv);
    EXPECT_EQ(brenvale::SaveReport(link, *run, {FixedDate(), '.'}), QString());
    const QByteArray pdf = Available(reader);
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));

    // The reader stops after 100 bytes of a pipe that holds 4 KiB: the report's rest, larger,
    // finds nobody.
    ASSERT_GT(pdf.size(), 4096 + 100);
    ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 4096);
    ASSERT_EQ(fcntl(reader, F_SETFL, 0), 0);
    std::thread stopping([reader] {
        char head[100];
        for (std::size_t got = 0; got < sizeof head;) {
            const ssize_t count = read(reader, head + got, sizeof head - got);
            if (count <= 0) {
                break;
            }
            got += static_cast<std::size_t>(count);
        }
        close(reader);
    });
    EXPECT_EQ(brenvale::SaveReport(link, *run, {FixedDate(), '.'}),
              "The report could not be saved to " + link +
                  ": what read from the pipe stopped before the end");
    stopping.join();
    close(keeper);
    EXPECT_TRUE(Is(pipe, S_IFIFO));
    EXPECT_TRUE(Is(link, S_IFLNK, false));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"link.pdf", "pipe"}));
}

// A device reached through a link is written into, never replaced by a file: /dev/null takes
// everything and /dev/full nothing, which is a failure. The system's devices are used only once a
// link to a pipe of the test's own has been seen written into: a save that renamed a file onto a
// link's target would replace the device itself for a user allowed to.
TEST_F(ReportFile, DeviceIsWrittenIntoNeverReplaced) {
    const auto run = Succeeded(firstRows);
    const QString pipe = Path("pipe"), pipeLink = Path("pipe.pdf");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Link(pipe, pipeLink);
    ASSERT_EQ(brenvale::SaveReport(pipeLink, *run, {FixedDate(), '.'}),
              "The report could not be saved to " + pipeLink +
                  ": it is a named pipe that nothing reads from");
    ASSERT_TRUE(Is(pipe, S_IFIFO));
    ASSERT_TRUE(Is(QStringLiteral("/dev/null"), S_IFCHR));
    ASSERT_TRUE(Is(QStringLiteral("/dev/full"), S_IFCHR));

    const QString null = Path("null.pdf"), full = Path("full.pdf");
    Link(QStringLiteral("/dev/null"), null);
    Link(QStringLiteral("/dev/full"), full);
    EXPECT_EQ(brenvale::SaveReport(null, *run, {FixedDate(), '.'}), QString());
    EXPECT_EQ(brenvale::SaveData(null, *run, '.'), QString());
    EXPECT_EQ(brenvale::SaveReport(full, *run, {FixedDate(), '.'}),
              "The report could not be saved to " + full + ": No space left on device");
    EXPECT_EQ(brenvale::SaveData(full, *run, '.'),
              "The data could not be saved to " + full + ": No space left on device");
    EXPECT_TRUE(Is(QStringLiteral("/dev/null"), S_IFCHR));
    EXPECT_TRUE(Is(QStringLiteral("/dev/full"), S_IFCHR));
    EXPECT_TRUE(Is(null, S_IFLNK, false));
    EXPECT_TRUE(Is(full, S_IFLNK, false));
}

TEST_F(ReportFile, DataAsCsv) {
    const auto run = Succeeded(firstRows);
    const QString path = Path("data.csv");
    ASSERT_EQ(brenvale::SaveData(path, *run, '.'), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Undependent factor,Dependent factor\r\n1,2\r\n2,4\r\n"
                                         "3,3\r\n4,8\r\n5,9\r\n6,7\r\n"));
}

} // namespace

int main(int argc, char** argv) {
    brenvale::ApplyArithmeticSettings();
    // Fonts for the plot and the page; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
