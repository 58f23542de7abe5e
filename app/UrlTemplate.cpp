/*
 * Substitutes placeholders in address templates, either inserting the value as it is or
 * percent-encoding it first.
 */
#include "app/UrlTemplate.h"

#include <QByteArray>

void UrlTemplate::ReplaceEvery(std::string& text, std::string_view placeholder, std::string_view value)
{
    // An empty placeholder would match at every position and the loop would never end.
    if (placeholder.empty())
        return;
    // The search resumes after the inserted value: for "a{x}b" with the value "{x}{x}", the result
    // is "a{x}{x}b".
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

void UrlTemplate::ReplaceEveryEncoded(std::string& text, std::string_view placeholder, std::string_view value)
{
    // Skips the encoding when there is nothing to replace.
    if (text.find(placeholder) == std::string::npos)
        return;
    const QByteArray encoded =
        QByteArray::fromRawData(value.data(), static_cast<qsizetype>(value.size())).toPercentEncoding();
    ReplaceEvery(text, placeholder, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
}
