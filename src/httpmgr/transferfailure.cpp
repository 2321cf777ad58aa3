/*
 * Sorts libcurl results into retry classes and builds the status lines shown for failed or waiting
 * transfers. ClassifyTransferFailure gives the class, and ShouldRetryTransfer looks only at that
 * class and the count of failures in a row. Both waiting texts begin with the same "等待网络" prefix,
 * so either one reads as the same waiting state.
 */
#include "httpmgr/transferfailure.h"

#include <curl/curl.h>

namespace ts {

TransferFailure ClassifyTransferFailure(int curlCode, bool diskFull, bool stopped) {
    // Stop and full disk are checked before the curl code, so a stopped transfer that also ends
    // with a receive error counts as Stopped, not Network, and is not tried again.
    if (stopped) return TransferFailure::Stopped;
    if (diskFull) return TransferFailure::DiskFull;
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_OK:
            return TransferFailure::None;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return TransferFailure::Network;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return TransferFailure::Untrusted;
        // Every code not listed, HTTP error statuses and malformed URLs included, counts as
        // Refused and is never retried.
        default:
            return TransferFailure::Refused;
    }
}

std::string DescribeNetworkFailure(int curlCode) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
            return "找不到服务器地址";
        case CURLE_COULDNT_CONNECT:
            return "服务器拒绝连接或网络不可用";
        case CURLE_OPERATION_TIMEDOUT:
            return "连接服务器超时";
        default:
            return "与服务器的连接中断";
    }
}

bool ShouldRetryTransfer(TransferFailure failure, int attempt) {
    // With kMaxTransferAttempts at 5, failures 1 to 4 are retried and the fifth Network failure
    // ends the transfer.
    return failure == TransferFailure::Network && attempt < kMaxTransferAttempts;
}

namespace {
constexpr const char* kAwaitingNetwork = "等待网络";
}  // namespace

std::string AwaitingNetworkText(int nextTry, std::chrono::milliseconds delay) {
    // Rounds up to whole seconds: 3001 ms gives (3001 + 999) / 1000 = 4, 3000 ms gives 3, and 0 ms
    // gives 0.
    const long long seconds = (delay.count() + 999) / 1000;
    return std::string(kAwaitingNetwork) + "（第" + std::to_string(nextTry) + "次，" +
           std::to_string(seconds) + "秒后重试）";
}

std::string AwaitingServiceText(int nextTry) {
    return std::string(kAwaitingNetwork) + "（第" + std::to_string(nextTry) +
           "次，服务器恢复后重试）";
}

}  // namespace ts
