#include "panels/CMD5.h"

#include <openssl/evp.h>

#include <new>

CMD5::CMD5()
    : context_(EVP_MD_CTX_new())
{
    if (context_ == nullptr || EVP_DigestInit_ex(context_, EVP_md5(), nullptr) != 1) {
        EVP_MD_CTX_free(context_);
        throw std::bad_alloc();
    }
}

CMD5::~CMD5()
{
    EVP_MD_CTX_free(context_);
}

void CMD5::Update(const void* data, std::size_t size)
{
    EVP_DigestUpdate(context_, data, size);
}

CMD5::Digest CMD5::Final()
{
    Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, digest.data(), &length);
    return digest;
}

std::string GetStringMD5(std::string_view text)
{
    // The text is a C string to its first NUL, as callers hand it over.
    text = text.substr(0, text.find('\0'));
    CMD5 md5;
    md5.Update(text.data(), text.size());
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (std::uint8_t byte : md5.Final()) {
        hex += hexDigits[byte >> 4];
        hex += hexDigits[byte & 0x0F];
    }
    return hex;
}
