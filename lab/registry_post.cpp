/*
 * Sends one request with libcurl and blocks the calling thread until the reply, a failure, a
 * timeout or a cancellation. Each call makes and frees its own handle, so concurrent calls share
 * only the one-time library setup. During the transfer one callback gathers the reply in the
 * result and another watches the caller's cancel flag.
 */
#include "lab/registry_post.h"

#include <curl/curl.h>
#include <mutex>

#include "core/base/texts.h"

namespace karmo {

namespace {

// May run several times for one reply, so the pieces are appended. libcurl treats a returned count
// other than the one delivered as a write error and stops.
size_t registryPostWrite(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// A nonzero return makes libcurl abort the transfer; without a flag it runs to its end.
int registryPostProgress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
    return flag && flag->load() ? 1 : 0;
}

}  // namespace

RegistryPostResult PostRegistryRequest(const RegistryPost& post, const std::atomic<bool>* cancel) {
    // The global setup must run once before the handles are used; call_once makes simultaneous
    // first callers wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    RegistryPostResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = tr("Spojení se serverem registru nelze navázat.");
        return result;
    }
    const QByteArray url = post.address.toUtf8();
    const QByteArray header = "Content-Type: " + post.contentType.toUtf8();
    const QByteArray caFile = post.caFile.toLocal8Bit();
    curl_slist* headers = curl_slist_append(nullptr, header.constData());
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so post.body must stay unchanged until the
    // transfer returns. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post.body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for timeouts, which would not suit a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, post.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, post.totalTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, registryPostWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    // Progress reports are off by default; without this line the cancel flag would not be looked
    // at.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, registryPostProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode code = curl_easy_perform(curl);
    // The handle only refers to the header list, so it is freed after the transfer, not before.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    result.ok = code == CURLE_OK;
    if (!result.ok) {
        result.error =
            errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
        // A transfer can break off midway; clearing drops the part already received, so a failure
        // carries no body.
        result.body.clear();
    }
    return result;
}

}  // namespace karmo
