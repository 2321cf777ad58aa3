// The reply readers of every interface, through UrlMgr::ParseParam. The input is an interface
// name, a line break and the reply. A name the catalogue does not know is first read as such
// (only the status rule applies), then the first byte picks an interface instead, so that
// mutated names still reach every reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include <json/value.h>

#include "core/globalmgr.h"
#include "fuzzsupport.h"
#include "httpmgr/accountrecords.h"
#include "httpmgr/courserecords.h"
#include "httpmgr/examrecords.h"
#include "httpmgr/interfacecatalogue.h"
#include "httpmgr/jsonconvert.h"
#include "httpmgr/qarecords.h"
#include "httpmgr/tsjsonmgr.h"
#include "httpmgr/tsurlmgr.h"

namespace {

using namespace ts;

template <class... Records>
struct RecordList {};

// Every record type a reader of the catalogue fills; Initialize stops when one is missing.
using ReplyRecords =
    RecordList<std::string, LoginReply, ActionReply, VerifyCodeReply, UuidReply, LoginStateReply,
               ScanQRCodeReply, MemberInfo, CourseClassListReply, CycleImageReply, TopInformReply,
               HomePageReply, NetCourseListReply, NetCourseReply, NetCourseInfoReply,
               HandoutUrlReply, MyCourseClassifyReply, CollectListReply, PlayLogReply,
               PaperListReply, PaperCatalogReply, PaperQuestionReply, QuestionInfoReply,
               ErrorQuestionListReply, ProblemClassReply, ProblemListReply, ProblemInfoReply,
               AnswerListReply, MyProblemClassReply, SubTitleReply, AttrReply, AiAnswerListReply,
               InformListReply, InformNewTimeReply, NewVersionReply, AdvisoryWayReply>;

using ParseFunction = void (*)(const std::string& name, const std::string& reply);

template <class Record>
void ParseInto(const std::string& name, const std::string& reply) {
    Record record{};
    UrlMgr::ParseParam(name, record, reply);
}

template <class... Records>
std::map<std::type_index, ParseFunction> MakeParsers(RecordList<Records...>) {
    return {{std::type_index(typeid(Records)), &ParseInto<Records>}...};
}

struct Interface {
    std::string name;
    ParseFunction parse;
};

std::vector<Interface>& Interfaces() {
    static std::vector<Interface> interfaces;
    return interfaces;
}

globalmgr::GlobalMgr& Store() {
    static globalmgr::GlobalMgr store(nullptr, nullptr);
    return store;
}

// Whether the reply is an object whose status is the text "6": the only reply that may sign
// the member out.
bool SaysSignedOut(const std::string& reply) {
    Json::Value root;
    if (readJsonString(reply, root) != 0) {
        return false;
    }
    const Json::Value& status = JsonMember(root, "status");
    return status.isString() && status.asString() == "6";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseScratchHome();
    globalmgr::GlobalMgr::SetInstance(&Store());
    const auto parsers = MakeParsers(ReplyRecords{});
    for (const auto* group :
         {&AccountInterfaces(), &CourseInterfaces(), &ExamInterfaces(), &QaInterfaces()}) {
        for (const InterfaceSpec& spec : *group) {
            const auto found = parsers.find(spec.reader.RecordType());
            if (found == parsers.end()) {
                std::fprintf(stderr, "reply record of %s missing from ReplyRecords\n",
                             spec.name.c_str());
                std::abort();
            }
            Interfaces().push_back({spec.name, found->second});
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string input = fuzz::Text(data, size);
    const std::size_t lineEnd = input.find('\n');
    const std::string name = input.substr(0, lineEnd);
    const std::string reply = lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1);
    const bool signedOut = SaysSignedOut(reply);

    const Interface* chosen = nullptr;
    for (const Interface& known : Interfaces()) {
        if (known.name == name) {
            chosen = &known;
            break;
        }
    }
    if (chosen == nullptr) {
        Store().SetBool("loginsuccess", true);
        ParseInto<std::string>(name, reply);
        bool signedIn = false;
        FUZZ_CHECK(Store().GetBool("loginsuccess", signedIn));
        FUZZ_CHECK(signedIn != signedOut);  // nothing to read: the rule always applies
        chosen = &Interfaces()[data[0] % Interfaces().size()];
    }

    Store().SetBool("loginsuccess", true);
    chosen->parse(chosen->name, reply);
    bool signedIn = false;
    FUZZ_CHECK(Store().GetBool("loginsuccess", signedIn));
    // A reply of an unexpected shape may stop the reading before the rule, so only one way.
    FUZZ_CHECK(signedIn || signedOut);
    return 0;
}
