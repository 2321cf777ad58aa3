// Why a request or transfer failed, as far as retrying it is concerned: a lost connection
// or a time-out is worth another try once the service answers again; a refusal by the
// server, a full disk or a stop by the user is not.
#pragma once

#include <chrono>
#include <string>

namespace ts {

enum class TransferFailure {
    None,       // it succeeded
    Network,    // no connection, a time-out, or the connection broke off
    Refused,    // the server answered, with an error or something unusable
    Untrusted,  // the server's certificate did not verify: nothing was sent to it
    DiskFull,   // the file could not be written for want of space
    Stopped,    // the user (or the program) asked it to stop
};

// `curlCode`: libcurl's result of the transfer (0 for success).
TransferFailure ClassifyTransferFailure(int curlCode, bool diskFull, bool stopped);

// One line for the user on why the service could not be reached.
std::string DescribeNetworkFailure(int curlCode);

// Why a server whose certificate did not verify is not used.
inline constexpr const char* kUntrustedServerText = "无法建立安全连接：服务器证书无效";

// Whether a file transfer that failed this way for the `attempt`-th time in a row (1 for the
// first failure) is tried again; after kMaxTransferAttempts failures it is failed for good.
inline constexpr int kMaxTransferAttempts = 5;
bool ShouldRetryTransfer(TransferFailure failure, int attempt);

// The status of a transfer waiting to be tried again: which try comes next and in how many
// seconds (rounded up), "等待网络（第2次，4秒后重试）".
std::string AwaitingNetworkText(int nextTry, std::chrono::milliseconds delay);
// The same once the try is due but the service is known to be away:
// "等待网络（第2次，服务器恢复后重试）".
std::string AwaitingServiceText(int nextTry);

}  // namespace ts
