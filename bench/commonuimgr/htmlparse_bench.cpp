// Throughput of the rich-content tokenizer (tokenize, then walk every link and every text)
// against libxml2's HTML parser (parse with recovery and no network, then walk every text
// node and every href/src value) on the same documents: the HTML texts of the demo service's
// sample data — questions, answers, analyses, Q&A posts — repeated to a few megabytes.
// Two shapes: every text on its own, as the client parses them, and all of them as one
// document.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "commonuimgr/htmlobject.h"

namespace {

constexpr std::size_t kCorpusBytes = 4u << 20;

// One SQL string literal starting at the quote at `at`, with '' unescaped; `at` moves onto
// its closing quote.
std::string ReadLiteral(const std::string& sql, std::size_t& at) {
    std::string literal;
    for (++at; at < sql.size(); ++at) {
        if (sql[at] != '\'') {
            literal += sql[at];
        } else if (at + 1 < sql.size() && sql[at + 1] == '\'') {
            literal += '\'';
            ++at;
        } else {
            break;
        }
    }
    return literal;
}

// The SQL string literals of the seed that hold markup, with the service address filled in.
std::vector<std::string> SeedHtmlTexts() {
    std::ifstream in(TESSALY_SEED_SQL, std::ios::binary);
    const std::string sql((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> texts;
    for (std::size_t at = 0; at < sql.size(); ++at) {
        if (sql.compare(at, 2, "--") == 0) {  // a comment may hold an apostrophe
            at = sql.find('\n', at);
            if (at == std::string::npos) break;
            continue;
        }
        if (sql[at] != '\'') continue;
        std::string literal = ReadLiteral(sql, at);
        if (literal.find('<') == std::string::npos || literal.find('>') == std::string::npos) {
            continue;
        }
        for (std::size_t b = literal.find("{{base}}"); b != std::string::npos;
             b = literal.find("{{base}}", b)) {
            literal.replace(b, 8, "http://127.0.0.1:18780");
        }
        texts.push_back(std::move(literal));
    }
    return texts;
}

struct Corpus {
    std::vector<std::string> documents;  // the seed texts, repeated
    std::string whole;                   // all of them in one
    std::size_t bytes = 0;
    std::size_t seedTexts = 0;
};

const Corpus& TheCorpus() {
    static const Corpus corpus = [] {
        Corpus c;
        const std::vector<std::string> seed = SeedHtmlTexts();
        c.seedTexts = seed.size();
        while (!seed.empty() && c.bytes < kCorpusBytes) {
            for (const std::string& text : seed) {
                c.documents.push_back(text);
                c.whole += text;
                c.bytes += text.size();
            }
        }
        return c;
    }();
    return corpus;
}

// What a walk saw: enough to keep the work from being optimised away, and to compare.
struct Seen {
    std::size_t links = 0;
    std::size_t textBytes = 0;
};

void OursOne(const std::string& text, Seen& seen) {
    ts::CHtmlObject html;
    html.Load(text);
    html.Tokenize();
    for (auto link = html.GetFirstLink(); link; link = html.GetNextLink()) ++seen.links;
    for (auto body = html.GetFirstText(); body; body = html.GetNextText()) {
        seen.textBytes += body->size();
    }
}

bool IsLinkAttribute(const xmlChar* name) {
    const char* n = reinterpret_cast<const char*>(name);
    return strncasecmp(n, "href", 4) == 0 || strncasecmp(n, "src", 3) == 0;
}

void WalkXml(const xmlNode* node, Seen& seen) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_TEXT_NODE && node->content != nullptr) {
            seen.textBytes += std::strlen(reinterpret_cast<const char*>(node->content));
        } else if (node->type == XML_ELEMENT_NODE) {
            for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
                if (IsLinkAttribute(a->name) && a->children != nullptr) ++seen.links;
            }
        }
        WalkXml(node->children, seen);
    }
}

void Libxml2One(const std::string& text, Seen& seen) {
    constexpr int kOptions =
        HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
    htmlDocPtr doc =
        htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kOptions);
    if (doc == nullptr) return;
    WalkXml(xmlDocGetRootElement(doc), seen);
    xmlFreeDoc(doc);
}

template <void (*Parse)(const std::string&, Seen&)>
void BM_Documents(benchmark::State& state) {
    const Corpus& corpus = TheCorpus();
    Seen seen;
    for (auto _ : state) {
        seen = Seen{};
        for (const std::string& document : corpus.documents) Parse(document, seen);
        benchmark::DoNotOptimize(seen);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.bytes));
    state.counters["docs"] = static_cast<double>(corpus.documents.size());
    state.counters["links"] = static_cast<double>(seen.links);
    state.counters["text_KB"] = static_cast<double>(seen.textBytes) / 1024.0;
}

template <void (*Parse)(const std::string&, Seen&)>
void BM_OneDocument(benchmark::State& state) {
    const Corpus& corpus = TheCorpus();
    Seen seen;
    for (auto _ : state) {
        seen = Seen{};
        Parse(corpus.whole, seen);
        benchmark::DoNotOptimize(seen);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.whole.size()));
    state.counters["links"] = static_cast<double>(seen.links);
    state.counters["text_KB"] = static_cast<double>(seen.textBytes) / 1024.0;
}

BENCHMARK(BM_Documents<OursOne>)->Name("BM_Ours/documents")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Documents<Libxml2One>)->Name("BM_Libxml2/documents")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneDocument<OursOne>)->Name("BM_Ours/one_document")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneDocument<Libxml2One>)
    ->Name("BM_Libxml2/one_document")
    ->Unit(benchmark::kMillisecond);

// The console output, then libxml2's time over ours for each shape (medians when repeated):
// above 1 means ours is faster.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median) m_cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* shape : {"documents", "one_document"}) {
            const auto ours = m_cpu.find(std::string("BM_Ours/") + shape);
            const auto xml = m_cpu.find(std::string("BM_Libxml2/") + shape);
            if (ours == m_cpu.end() || xml == m_cpu.end() || ours->second <= 0) continue;
            std::printf("%-12s libxml2 %.2f ms / ours %.2f ms = %.1f× (CPU time; goal: ≥ 1)\n",
                        shape, xml->second, ours->second, xml->second / ours->second);
        }
    }

  private:
    std::map<std::string, double> m_cpu;
};

}  // namespace

int main(int argc, char** argv) {
    const Corpus& corpus = TheCorpus();
    if (corpus.documents.empty()) {
        std::fprintf(stderr, "no HTML texts in %s\n", TESSALY_SEED_SQL);
        return 1;
    }
    std::printf("corpus: %zu HTML texts of the seed, repeated to %zu documents, %.2f MB\n",
                corpus.seedTexts, corpus.documents.size(),
                static_cast<double>(corpus.bytes) / (1024.0 * 1024.0));
    xmlInitParser();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    xmlCleanupParser();
    return 0;
}
