/*
 * Keeps one process-wide table from typeface names to candidate families and answers which family
 * to ask Qt for. The table starts with five Chinese typeface names that all share one list of
 * families. set replaces or adds entries, and install_for_widgets copies the whole table into Qt's
 * substitution list, so it covers only the entries set before it is called. with_original_spaces
 * widens spaces for three of the typefaces.
 */
#include "cl/CL_FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <map>

namespace {

std::map<std::string, std::vector<std::string>>& Substitutes()
{
    // A function-local static, built from the lambda on first use; the language makes that first
    // initialisation happen exactly once.
    static std::map<std::string, std::vector<std::string>> table = [] {
        const std::vector<std::string> cjk{"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC",
                                           "Noto Serif CJK SC", "AR PL UMing CN"};
        return std::map<std::string, std::vector<std::string>>{
            {"宋体", cjk}, {"新宋体", cjk}, {"黑体", cjk}, {"微软雅黑", cjk}, {"楷体", cjk}};
    }();
    return table;
}

} // namespace

void CL_FontSubstitutes::set(const std::string& typeface, std::vector<std::string> families)
{
    Substitutes()[typeface] = std::move(families);
}

void CL_FontSubstitutes::install_for_widgets()
{
    for (const auto& [typeface, families] : Substitutes()) {
        QStringList substitutes;
        for (const std::string& family : families)
            substitutes.append(QString::fromStdString(family));
        QFont::insertSubstitutions(QString::fromStdString(typeface), substitutes);
    }
}

std::string CL_FontSubstitutes::resolve(const std::string& typeface)
{
    const auto found = Substitutes().find(typeface);
    // A typeface missing from the table, or mapped to an empty list, is returned unchanged:
    // "Arial" resolves to "Arial".
    if (found == Substitutes().end() || found->second.empty()) return typeface;
    const QStringList installed = QFontDatabase::families();
    for (const std::string& family : found->second) {
        if (installed.contains(QString::fromStdString(family), Qt::CaseInsensitive)) return family;
    }
    // When no candidate is installed, the first candidate is still returned rather than the
    // requested name.
    return found->second.front();
}

bool CL_FontSubstitutes::has_half_width_space(const std::string& typeface)
{
    return typeface == "宋体" || typeface == "新宋体" || typeface == "黑体";
}

QString CL_FontSubstitutes::with_original_spaces(const std::string& typeface, QString text)
{
    // U+2002 is the en space, half an em wide. At a 16 pixel font it is 8 pixels, half the advance
    // of a Chinese character.
    if (has_half_width_space(typeface)) text.replace(QLatin1Char(' '), QChar(0x2002));
    return text;
}
