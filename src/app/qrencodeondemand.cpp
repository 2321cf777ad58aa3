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

#define TS_QRENCODE_FUNCTIONS(X) X(QRcode_encodeString8bit) X(QRcode_free)

TS_LIBRARY_TABLE(QrencodeApi, TS_QRENCODE_FUNCTIONS);

const QrencodeApi* Open() {
    return ts::OpenLibraryTable<QrencodeApi>("libqrencode.so.4");
}

const QrencodeApi* Api() {
    static const QrencodeApi* const api = Open();
    return api;
}

}  // namespace

extern "C" {

QRcode* QRcode_encodeString8bit(const char* string, int version, QRecLevel level) {
    const QrencodeApi* api = Api();
    return api != nullptr ? api->QRcode_encodeString8bit(string, version, level) : nullptr;
}

void QRcode_free(QRcode* qrcode) {
    if (const QrencodeApi* api = Api()) api->QRcode_free(qrcode);
}

}  // extern "C"
