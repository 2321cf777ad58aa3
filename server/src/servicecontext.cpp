/*
 * Supplies the two clocks handlers use: milliseconds since the epoch, and local time as
 * minute-precision text.
 */
#include "servicecontext.h"

#include <chrono>
#include <ctime>

namespace demo {

std::int64_t ServiceContext::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string ServiceContext::NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this call's own struct, so concurrent calls share no buffer.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

}  // namespace demo
