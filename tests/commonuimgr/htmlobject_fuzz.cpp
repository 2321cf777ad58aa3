// libFuzzer target: any bytes through the tokenizer, both walkers, the entity table and the
// link kinds. Built with clang only (see CMakeLists.txt); run it with a corpus folder, e.g.
//   build-clang/tests/commonuimgr/tessaly_htmlobject_fuzz -max_total_time=60 corpus/
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commonuimgr/htmlcontent.h"
#include "commonuimgr/htmlobject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ts::CHtmlObject html;
    html.Load(text);
    html.Tokenize();
    for (auto link = html.GetFirstLink(); link; link = html.GetNextLink()) {
        ts::ClassifyLink(*link);
    }
    for (auto body = html.GetFirstText(); body; body = html.GetNextText()) {
        ts::DecodeHtmlEntities(std::string(*body));
    }
    ts::IsHtmlContent(text);
    return 0;
}
