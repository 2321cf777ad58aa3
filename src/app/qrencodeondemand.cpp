// The sign-in window's calls into libqrencode, with the library opened by the program when
// the first code is drawn instead of by the dynamic loader before main (no window shown at
// start draws one).
//
// The executable is linked with --as-needed: these definitions satisfy every reference to
// libqrencode, so the library is no dependency of the program (a build check guards that).
// When the library cannot be opened no code is made: the sign-in window logs that and shows
// no code, as for any text that cannot be encoded.
#include <qrencode.h>

#include "app/ondemandlibrary.h"

namespace {

struct QrencodeApi {
    decltype(&::QRcode_encodeString8bit) encode = nullptr;
    decltype(&::QRcode_free) free = nullptr;
};

const QrencodeApi* Open() {
    return ts::OpenLibraryTable<QrencodeApi>("libqrencode.so.4", [](QrencodeApi& t, auto bind) {
        return bind("QRcode_encodeString8bit", t.encode) && bind("QRcode_free", t.free);
    });
}

const QrencodeApi* Api() {
    static const QrencodeApi* const api = Open();
    return api;
}

}  // namespace

extern "C" {

QRcode* QRcode_encodeString8bit(const char* string, int version, QRecLevel level) {
    const QrencodeApi* api = Api();
    return api != nullptr ? api->encode(string, version, level) : nullptr;
}

void QRcode_free(QRcode* qrcode) {
    if (const QrencodeApi* api = Api()) api->free(qrcode);
}

}  // extern "C"
