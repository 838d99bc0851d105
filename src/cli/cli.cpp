#include "cli.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <datafile.h>
#include <dlfcn.h>
#include <elide.h>
#include <filesystem>
#include <getopt.h>
#include <inference.h>
#include <initializer_list>
#include <mutex>
#include <report_module.h>
#include <sched.h>
#include <string_view>
#include <table.h>
#include <thread>
#include <unistd.h>

namespace brenvale::cli {

namespace {

constexpr std::string_view Usage =
    "Usage: brenvale-cli [--groups K] [--separator C] [--details | --json] FILE|- ...\n"
    "       brenvale-cli [--groups K] [--separator C] --report REPORT.pdf|REPORT.html FILE|-\n"
    "       brenvale-cli --help | --version\n";

constexpr std::string_view Help =
    "Runs the window's one-factor dispersion analysis on the first two columns of each data\n"
    "file (CSV or TSV; - is standard input) and prints the four result lines as the window\n"
    "shows them. Several files give one block each, headed by the file's name.\n"
    "\n"
    "  --groups K       the number of groups, read as the window's field reads it: a whole\n"
    "                   number, clamped to 2 .. 10; any other text gives 2 (the default)\n"
    "  --separator C    the files' decimal separator, . or , ; without it each file's is found:\n"
    "                   . in a comma-separated file, and in a semicolon- or tab-separated one\n"
    "                   , when a value holds a comma and none a point\n"
    "  --details        the groups, the table of sums of squares and the tests on the data\n"
    "                   (effect sizes, Levene, Welch, Kruskal-Wallis, Tukey, the means'\n"
    "                   intervals) as well, tab-separated\n"
    "  --json           each file's results, groups, table and tests as one JSON object a line\n"
    "  --report REPORT  the run's report as well, as the window saves it: A4 PDF pages when\n"
    "                   REPORT ends in .pdf, an HTML file when it ends in .html or .htm; one\n"
    "                   data file only; numbers beyond the four lines in the --separator (.)\n"
    "  --help           this text\n"
    "  --version        the program's version\n"
    "\n"
    "Exit status: 0 when every file was analysed (a warning about single precision goes to\n"
    "standard error), 1 when a file or its data were refused or the analysis failed (the\n"
    "window's message goes to standard error, headed by the file's name and its line), 2 when\n"
    "the command line is wrong.\n";

// The report module, loaded on the first report from the folders named by ReportModuleFolders
// relative to this program's own folder (never from a path that the environment names).
TWriteReport LoadReportWriter(std::string& problem) {
    static TWriteReport writer = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::error_code error;
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe", error);
        failure = "the report writer " + std::string(ReportModuleName) + " is not installed";
        for (const char* folder : ReportModuleFolders) {
            const std::filesystem::path module = program.parent_path() / folder / ReportModuleName;
            if (error || !std::filesystem::exists(module)) {
                continue;
            }
            void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
            void* entry = handle != nullptr ? dlsym(handle, ReportModuleEntry) : nullptr;
            if (entry == nullptr) {
                const char* why = dlerror();
                failure = "the report writer could not be loaded: " +
                          std::string(why != nullptr ? why : module.string());
                break;
            }
            writer = reinterpret_cast<TWriteReport>(entry);
            break;
        }
    }
    if (writer == nullptr) {
        problem = failure;
    }
    return writer;
}

// Writes a run's report by the module; an empty string, or why it could not.
std::string WriteReport(const std::string& path, const TRun& run, char decimalSeparator) {
    std::string problem;
    const TWriteReport write = LoadReportWriter(problem);
    if (write == nullptr) {
        return problem;
    }
    char* failure = write(&run, path.c_str(), decimalSeparator);
    if (failure != nullptr) {
        problem = failure;
        std::free(failure);
    }
    return problem;
}

// In any case, as the report writer reads the name: end is in lower case.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

void Write(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int UsageError(std::FILE* err, const std::string& problem) {
    Write(err, "brenvale-cli: " + problem + "\nTry 'brenvale-cli --help'.\n");
    return ExitUsage;
}

template <class T> std::string Shortest(T value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// One string from pieces, appended in order. (GCC 12 warns falsely of overlapping copies in
// chains of operator+ that start with a literal, at -O3.)
std::string Cat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

// JSON has no infinities or not-a-numbers.
template <class T> std::string JsonNumber(T value) {
    return value == value && value - value == 0 ? Shortest(value) : "null";
}

// A row of tab-separated cells, without the empty cells at its end.
std::string Row(const std::string& header, const std::vector<std::string>& cells) {
    std::size_t used = cells.size();
    while (used > 0 && cells[used - 1].empty()) {
        --used;
    }
    std::string row = header;
    for (std::size_t c = 0; c < used; ++c) {
        row += "\t" + cells[c];
    }
    return row + "\n";
}

std::string TableText(const std::string& corner, const TTextTable& table) {
    std::string text = Row(corner, table.columns);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        text += Row(table.rows[r], table.cells[r]);
    }
    return text;
}

// A certain number's text as a JSON number; a cell without one as null.
std::string JsonCell(const std::string& text) {
    return text.empty() || text == NoNumber ? "null" : text;
}

// The first cells of a table's row as a JSON object of numbers under the keys, `more` at its end.
std::string JsonRow(std::initializer_list<std::string_view> keys,
                    const std::vector<std::string>& cells, const std::string& more = "") {
    std::string json = "{";
    std::size_t c = 0;
    for (const std::string_view key : keys) {
        json += Cat({c > 0 ? "," : "", "\"", key, "\":", JsonCell(cells[c])});
        ++c;
    }
    return json + more + "}";
}

// The tests on the data as tab-separated blocks, named as the details window names them.
std::string InferenceText(const TRun& run, const TInference& inference) {
    return Cat({"\n", TableText("Effect size", EffectSizeTable(inference, '.')), "\n",
                TableText("Test", TestTable(inference, '.')), "\n",
                TableText("Pair", TukeyTable(inference, run.groupCount, '.'))});
}

// A JSON object of named members, each value already JSON; a reason, where there is one, last.
std::string JsonObject(std::initializer_list<std::pair<std::string_view, std::string>> members,
                       const std::string& reason = "") {
    std::string json = "{";
    for (const auto& [name, value] : members) {
        json += Cat({json.size() > 1 ? "," : "", "\"", name, "\":", value});
    }
    if (!reason.empty()) {
        json += Cat({",\"reason\":", JsonString(reason)});
    }
    return json + "}";
}

// A probability's cell: a number, or null with the bound it lies below as its reason.
std::pair<std::string, std::string> JsonProbability(const std::string& cell) {
    if (cell.starts_with("< ")) {
        return {"null", "p lies below " + cell.substr(2)};
    }
    return {JsonCell(cell), ""};
}

// "effectSizes" and "tests", with the leading comma.
std::string InferenceJson(const TRun& run, const TInference& inference) {
    const TEffectSizes& e = inference.effectSizes;
    std::string json = ",\"effectSizes\":";
    if (!e.reason.empty()) {
        json += JsonObject(
            {{"etaSquared", "null"}, {"omegaSquared", "null"}, {"epsilonSquared", "null"}},
            e.reason);
    } else {
        const auto& c = EffectSizeTable(inference, '.').cells;
        const bool interval = e.intervalReason.empty();
        json += JsonObject(
            {{"etaSquared", JsonObject({{"value", JsonCell(c[0][0])},
                                        {"ciLower", interval ? JsonCell(c[0][1]) : "null"},
                                        {"ciUpper", interval ? JsonCell(c[0][2]) : "null"}},
                                       e.intervalReason)},
             {"omegaSquared", JsonCell(c[1][0])},
             {"epsilonSquared", JsonCell(c[2][0])}});
    }
    const TTextTable tests = TestTable(inference, '.');
    const auto fTest = [&](const TFTest& test, const std::vector<std::string>& c) {
        if (!test.reason.empty()) {
            return JsonObject({{"F", "null"}, {"df1", "null"}, {"df2", "null"}, {"p", "null"}},
                              test.reason);
        }
        const auto [p, below] = JsonProbability(c[4]);
        return JsonObject(
            {{"F", JsonCell(c[1])}, {"df1", JsonCell(c[2])}, {"df2", JsonCell(c[3])}, {"p", p}},
            below);
    };
    json += Cat({",\"tests\":{\"levene\":", fTest(inference.levene, tests.cells[0]),
                 ",\"welch\":", fTest(inference.welch, tests.cells[1]), ",\"kruskalWallis\":"});
    const TKruskalWallis& h = inference.kruskalWallis;
    if (!h.reason.empty()) {
        json += JsonObject({{"H", "null"}, {"df", "null"}, {"p", "null"}}, h.reason);
    } else {
        const std::vector<std::string>& c = tests.cells[2];
        const auto [p, below] = JsonProbability(c[4]);
        json += JsonObject({{"H", JsonCell(c[1])}, {"df", JsonCell(c[2])}, {"p", p}}, below);
    }
    json += ",\"tukey\":";
    const TTukey& t = inference.tukey;
    if (!t.reason.empty()) {
        json += Cat({"null,\"tukeyReason\":", JsonString(t.reason)});
    } else {
        const TTextTable tukey = TukeyTable(inference, run.groupCount, '.');
        json += "[";
        for (std::size_t i = 0; i < t.pairs.size(); ++i) {
            const TTukeyPair& pair = t.pairs[i];
            const std::vector<std::string>& c = tukey.cells[i];
            const auto [p, below] = JsonProbability(c[3]);
            json += Cat({i > 0 ? "," : "",
                         JsonObject({{"groups", Cat({"[", std::to_string(pair.first + 1), ",",
                                                     std::to_string(pair.second + 1), "]"})},
                                     {"difference", JsonCell(c[0])},
                                     {"lower", JsonCell(c[1])},
                                     {"upper", JsonCell(c[2])},
                                     {"p", p}},
                                    below)});
        }
        json += "]";
    }
    return json + "}";
}

// A group's "ciLower" and "ciUpper", with the leading comma; null and "reason" where it has none
// (the same reason as for a null "sd").
std::string GroupIntervalJson(const TInference& inference, const TTextTable& intervals,
                              std::size_t group) {
    if (group >= inference.groups.size()) {
        return "";
    }
    const std::string& reason = inference.groups[group].reason;
    if (!reason.empty()) {
        return Cat({",\"ciLower\":null,\"ciUpper\":null,\"reason\":", JsonString(reason)});
    }
    return Cat({",\"ciLower\":", JsonCell(intervals.cells[group][0]),
                ",\"ciUpper\":", JsonCell(intervals.cells[group][1])});
}

} // namespace

TParsed ParseOptions(int argc, char** argv, std::FILE* out, std::FILE* err) {
    enum Option { Groups = 256, Separator, Details, Json, Report, HelpOption, Version };
    // A further option is a row here and a case below; an option that makes something of each
    // run (a report file) sets where it goes in the options.
    static const option longOptions[] = {
        {"groups", required_argument, nullptr, Groups},
        {"separator", required_argument, nullptr, Separator},
        {"details", no_argument, nullptr, Details},
        {"json", no_argument, nullptr, Json},
        {"report", required_argument, nullptr, Report},
        {"help", no_argument, nullptr, HelpOption},
        {"version", no_argument, nullptr, Version},
        {nullptr, 0, nullptr, 0},
    };
    TParsed parsed;
    TOptions options;
    std::optional<std::string> report;
    optind = 0; // a fresh scan, also when parsing twice in one process
    opterr = 0;
    for (;;) {
        const int option = getopt_long(argc, argv, ":", longOptions, nullptr);
        if (option == -1) {
            break;
        }
        // After a fault, the word that held it.
        const std::string word = optopt != 0 && option == '?'
                                     ? std::string("-") + static_cast<char>(optopt)
                                     : std::string(argv[optind - 1]);
        switch (option) {
        case Groups:
            options.groups = optarg;
            break;
        case Separator:
            if (std::string_view(optarg) != "." && std::string_view(optarg) != ",") {
                parsed.exitStatus = UsageError(
                    err, "--separator takes . or , (the files' decimal separator), not '" +
                             std::string(optarg) + "'");
                return parsed;
            }
            options.decimalSeparator = optarg[0];
            break;
        case Details:
            options.details = true;
            break;
        case Json:
            options.json = true;
            break;
        case Report:
            if (!EndsWith(optarg, ".pdf") && !EndsWith(optarg, ".html") &&
                !EndsWith(optarg, ".htm")) {
                parsed.exitStatus =
                    UsageError(err, "--report writes a .pdf or an .html file, not '" +
                                        std::string(optarg) + "'");
                return parsed;
            }
            report = optarg;
            break;
        case HelpOption:
            Write(out, Usage);
            Write(out, "\n");
            Write(out, Help);
            return parsed;
        case Version:
            Write(out, "brenvale-cli " BRENVALE_VERSION "\n");
            return parsed;
        case ':':
            parsed.exitStatus = UsageError(err, "option '" + word + "' needs a value");
            return parsed;
        default:
            parsed.exitStatus = UsageError(err, "unknown option '" + word + "'");
            return parsed;
        }
    }
    if (options.details && options.json) {
        parsed.exitStatus = UsageError(err, "--details and --json do not go together; --json "
                                            "holds the details already");
        return parsed;
    }
    options.sources =
        std::span<char* const>(argv + optind, static_cast<std::size_t>(argc - optind));
    if (options.sources.empty()) {
        parsed.exitStatus = UsageError(err, "no data file given (name one, or - for standard "
                                            "input)");
        return parsed;
    }
    if (report) {
        if (options.sources.size() != 1) {
            parsed.exitStatus = UsageError(err, "--report writes the report of one data file; "
                                                "name one");
            return parsed;
        }
        options.report = report;
    }
    parsed.options = std::move(options);
    return parsed;
}

std::string RunText(const TRun& run, bool details) {
    std::string text;
    for (const std::string& line : run.lines) {
        text += line + "\n";
    }
    if (!details) {
        return text;
    }
    const TInference inference = Infer(run);
    text += "\n" + TableText("Group", GroupTable(run, inference, '.'));
    text += "\n" + TableText("Source", VarianceTable(run, '.'));
    return text + InferenceText(run, inference);
}

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        if (length == 0) {
            json += "\\uFFFD";
            ++i;
            continue;
        }
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += static_cast<char>(byte);
        } else if (byte == '\n') {
            json += "\\n";
        } else if (byte == '\t') {
            json += "\\t";
        } else if (byte == '\r') {
            json += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr std::string_view digits = "0123456789ABCDEF";
            json += "\\u00";
            json += digits[byte >> 4];
            json += digits[byte & 0xF];
        } else {
            json.append(text.substr(i, length));
        }
        i += length;
    }
    return json + "\"";
}

std::string RunJson(const std::string& source,
                    const std::optional<std::array<std::string, 2>>& names, const TRun& run) {
    const TDispersionResult& r = run.details.result;
    const auto lines = [](const std::array<std::string, 4>& four) {
        std::string json = "[";
        for (std::size_t line = 0; line < four.size(); ++line) {
            json += Cat({line > 0 ? "," : "", JsonString(four[line])});
        }
        return json + "]";
    };
    std::string json = Cat({"{\"source\":", JsonString(source), ",\"columns\":"});
    json += names ? Cat({"[", JsonString((*names)[0]), ",", JsonString((*names)[1]), "]"})
                  : std::string("null");
    json +=
        Cat({",\"pairs\":", std::to_string(run.PairCount()),
             ",\"groupCount\":", std::to_string(run.groupCount), ",\"lines\":", lines(run.lines),
             ",\"typedLines\":", run.typed.Succeeded() ? lines(run.typed.lines) : "null"});
    json +=
        Cat({",\"indices\":{\"FactorInfluence\":", JsonNumber(r.FactorInfluence),
             ",\"FactorInfluenceMistake\":", JsonNumber(r.FactorInfluenceMistake),
             ",\"CasualInfluence\":", JsonNumber(r.CasualInfluence),
             ",\"RelationOfDeviations\":", JsonNumber(r.RelationOfDeviations), "},\"groups\":["});
    const std::vector<TGroupTexts> groups = GroupTexts(run);
    const TInference inference = Infer(run);
    const TTextTable intervals = MeanIntervalTable(inference, '.');
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const TGroupTexts& group = groups[g];
        json += Cat({g > 0 ? "," : "", "{\"lower\":", JsonCell(group.lower),
                     ",\"upper\":", JsonCell(group.upper), ",\"n\":", JsonCell(group.n),
                     ",\"mean\":", JsonCell(group.mean), ",\"sd\":", JsonCell(group.deviation),
                     GroupIntervalJson(inference, intervals, g), "}"});
    }
    json += "],\"table\":";
    if (run.typed.Succeeded()) {
        const TTextTable table = VarianceTable(run, '.');
        const TProbability p = RunProbability(run);
        const auto& c = table.cells;
        json +=
            Cat({"{\"betweenGroups\":",
                 JsonRow({"sumOfSquares", "degreesOfFreedom", "meanSquare", "F", "p"}, c[0],
                         Cat({",\"log10Probability\":", JsonNumber(static_cast<double>(p.log10))})),
                 ",\"withinGroups\":",
                 JsonRow({"sumOfSquares", "degreesOfFreedom", "meanSquare"}, c[1]),
                 ",\"total\":", JsonRow({"sumOfSquares", "degreesOfFreedom"}, c[2]), "}"});
    } else {
        json += "null";
    }
    json += InferenceJson(run, inference);
    json += ",\"precisionWarning\":";
    if (run.warning.shown) {
        json += Cat({"{\"text\":", JsonString(run.warning.text), ",\"lines\":["});
        bool first = true;
        for (std::size_t line = 0; line < run.warning.differs.size(); ++line) {
            if (run.warning.differs[line]) {
                json += Cat({first ? "" : ",", std::to_string(line)});
                first = false;
            }
        }
        json += "]}";
    } else {
        json += "null";
    }
    return json + "}\n";
}

namespace {

// What one source gives: the text for standard output and for standard error, the run.
struct TSourceResult {
    std::string out, err;
    bool refused = false;
    std::shared_ptr<const TRun> run;
};

std::string ShownName(const std::string& source) {
    return source == "-" ? "standard input" : source;
}

// A line of standard error: a cell of a megabyte in it elided as the window's boxes elide it.
std::string ErrorLine(std::string_view message) {
    return ElideMiddle(message) + "\n";
}

TSourceResult Process(const TOptions& options, std::size_t index, bool firstStandardInput) {
    TSourceResult result;
    const std::string source = options.sources[index];
    const std::string shownName = ShownName(source);
    const bool several = options.sources.size() > 1;
    // With several sources, each block is headed by its name, and so is the precision warning.
    const std::string prefix = several ? shownName + ": " : "";
    if (several && !options.json) {
        result.out = Cat({index > 0 ? "\n==> " : "==> ", shownName, " <==\n"});
    }
    // Standard input is read by its first "-" alone, as if in turn: a later one finds it at its
    // end. Read side by side, they would each take some of its blocks.
    const TFileBytes bytes = source != "-"        ? ReadFileBytes(source, TStreams::Read)
                             : firstStandardInput ? ReadStreamBytes(STDIN_FILENO)
                                                  : TFileBytes{};
    // Nearly every file is read with its values as its rows are found; the others as cells,
    // views into bytes, then each cell as GO reads a line. Both give the same.
    const std::optional<TPlainDataFile> plain =
        bytes.Refused() ? std::nullopt
                        : ReadPlainDataFile(bytes.bytes, options.decimalSeparator, MaxPairs);
    TDataFileViews file;
    TRunOutcome outcome;
    if (plain) {
        outcome = RunAnalysis(plain->x, plain->y, options.groups);
    } else {
        file = ReadDataFileViews(bytes, shownName, options.decimalSeparator);
        if (file.Refused()) {
            result.err = ErrorLine(file.refusal);
            result.refused = true;
            return result;
        }
        const TDataColumnViews& columns = file.columns;
        outcome = RunAnalysis(columns.x, columns.y, options.groups, columns.decimalSeparator);
    }
    const std::optional<std::array<std::string_view, 2>>& columnNames =
        plain ? plain->names : file.columns.names;
    if (outcome.status != TRunStatus::Succeeded) {
        // The error report's sentence, then why, then what the values as typed give. Plain
        // values all read, so a line that failed is one of the cells'.
        const std::optional<std::size_t> line =
            outcome.failedLine ? std::optional(file.columns.rowLines.at(outcome.failedLine->pair))
                               : std::nullopt;
        result.err = ErrorLine(FileMessage(
            shownName, Cat({outcome.message, outcome.reason.empty() ? "" : " ", outcome.reason}),
            line));
        if (!outcome.typedResult.empty()) {
            result.err += ErrorLine(FileMessage(shownName, outcome.typedResult));
        }
        result.refused = true;
        return result;
    }
    const TRun& run = *outcome.run;
    if (options.json) {
        std::optional<std::array<std::string, 2>> names;
        if (columnNames) {
            names = {std::string((*columnNames)[0]), std::string((*columnNames)[1])};
        }
        result.out += RunJson(source, names, run);
    } else {
        result.out += RunText(run, options.details);
    }
    if (run.warning.shown) {
        result.err = Cat({prefix, run.warning.text, "\n"});
    }
    // Kept only for its report; a finished block is its text alone.
    if (options.report) {
        result.run = outcome.run;
    }
    return result;
}

// Files are read and analysed side by side, at most this many at once, on the CPUs this process
// may run on; the blocks are printed in the order of the command line all the same.
constexpr unsigned MaxWorkers = 16;

std::size_t Workers(std::size_t sources) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const std::size_t available = sched_getaffinity(0, sizeof cpus, &cpus) == 0
                                      ? static_cast<std::size_t>(CPU_COUNT(&cpus))
                                      : std::thread::hardware_concurrency();
    return std::min<std::size_t>({available, MaxWorkers, sources});
}

// Finished blocks wait to be printed in order; at most this many a worker, so that memory stays
// the same for any number of files.
constexpr std::size_t WindowPerWorker = 4;

} // namespace

int Run(const TOptions& options, std::FILE* out, std::FILE* err) {
    const std::size_t count = options.sources.size();
    const auto firstDash = static_cast<std::size_t>(
        std::find_if(options.sources.begin(), options.sources.end(),
                     [](const char* source) { return std::string_view(source) == "-"; }) -
        options.sources.begin());
    const auto process = [&](std::size_t index) {
        return Process(options, index, index == firstDash);
    };

    int status = ExitSucceeded;
    std::string text;
    const auto report = [&](const std::string& message) {
        // Standard output first, so that a terminal shows each message after its block.
        Write(out, text);
        text.clear();
        std::fflush(out);
        Write(err, message);
    };
    const auto print = [&](std::size_t index, const TSourceResult& result) {
        text += result.out;
        if (!result.err.empty()) {
            report(result.err);
        }
        status = result.refused ? ExitRefused : status;
        // The report is written here, on one thread, once the run's lines are in the text.
        if (result.run && options.report) {
            const std::string problem =
                WriteReport(*options.report, *result.run, options.decimalSeparator.value_or('.'));
            if (!problem.empty()) {
                report(ErrorLine(FileMessage(ShownName(options.sources[index]), problem)));
                status = ExitRefused;
            }
        }
        // Many small blocks, one write for some of them.
        if (text.size() > 65536) {
            Write(out, text);
            text.clear();
        }
    };

    const std::size_t workers = Workers(count);
    if (workers < 2) {
        for (std::size_t index = 0; index < count; ++index) {
            print(index, process(index));
        }
        Write(out, text);
        return status;
    }

    // A ring of finished blocks: source i waits in slot i % window until it is printed, and no
    // worker starts a source before its slot is free.
    const std::size_t window = WindowPerWorker * workers;
    std::vector<TSourceResult> slots(window);
    std::vector<bool> filled(window, false);
    std::size_t next = 0;    // the next source to start
    std::size_t printed = 0; // sources printed
    std::mutex mutex;
    std::condition_variable slotFilled, slotFreed;
    const auto work = [&] {
        // The arithmetic settings are a thread's own.
        ApplyArithmeticSettings();
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex);
                slotFreed.wait(lock, [&] { return next >= count || next < printed + window; });
                if (next >= count) {
                    return;
                }
                index = next++;
            }
            TSourceResult result = process(index);
            const std::lock_guard lock(mutex);
            slots[index % window] = std::move(result);
            filled[index % window] = true;
            slotFilled.notify_one();
        }
    };
    std::vector<std::jthread> pool;
    for (std::size_t w = 0; w < workers; ++w) {
        pool.emplace_back(work);
    }
    for (std::size_t index = 0; index < count; ++index) {
        TSourceResult result;
        {
            std::unique_lock lock(mutex);
            slotFilled.wait(lock, [&] { return filled[index % window]; });
            result = std::move(slots[index % window]);
            filled[index % window] = false;
            printed = index + 1;
        }
        // One slot freed, one worker to start in it (waking them all, file after file, costs
        // more than the files); at the end, every worker still waiting, to see that all are done.
        if (index + 1 < count) {
            slotFreed.notify_one();
        } else {
            slotFreed.notify_all();
        }
        print(index, result);
    }
    Write(out, text);
    return status;
}

} // namespace brenvale::cli
