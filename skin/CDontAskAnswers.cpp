/*
 * Keeps remembered message-box answers in a plain text file, one line each: key, tab, value name,
 * tab, then the answer in decimal. Read takes the first line that starts with the key and value,
 * while Write rebuilds the file from every other non-empty line and appends the new answer last.
 * Which file is used comes from a process-wide setting, and an empty setting falls back to the
 * user's configuration folder.
 */
#include "skin/CDontAskAnswers.h"

#include "platform/FileRewrite.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <filesystem>
#include <optional>

namespace {

// Fixed for good: remembered answers are found again under the names it makes.
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-.+!@#$%^~(";
// 64 characters plus the terminating null, so any index taken mod 64 stays inside the letters.
static_assert(sizeof(Alphabet) == 65);

// A function-local static, so the setting exists before its first use; empty means the default
// file.
std::string& FileSetting()
{
    static std::string file;
    return file;
}

QByteArray LineFor(const std::string& key, const std::string& value)
{
    // Both fields end in a tab, so key "a" with value "b" cannot match a line whose value is "bc".
    return QByteArray::fromStdString(key) + '\t' + QByteArray::fromStdString(value) + '\t';
}

} // namespace

std::string CDontAskAnswers::DefaultFile()
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Mardle/MessageBoxAnswers")
        .toStdString();
}

void CDontAskAnswers::SetFile(const std::string& path)
{
    FileSetting() = path;
}

std::string CDontAskAnswers::File()
{
    return FileSetting().empty() ? DefaultFile() : FileSetting();
}

std::string CDontAskAnswers::KeyName(const std::string& company, const std::string& program)
{
    return "Software\\" + (company.empty() ? std::string() : company + "\\") + program + "\\XMessageBox";
}

std::string CDontAskAnswers::ValueName(const std::string& moduleText, int line)
{
    std::string name;
    // Bytes past MaxModuleBytes are dropped, so module texts that differ only after 490 bytes give
    // the same name.
    const std::size_t length = std::min(moduleText.size(), MaxModuleBytes);
    for (std::size_t i = 0; i < length; ++i)
        name += Alphabet[(5 * i + static_cast<unsigned char>(moduleText[i])) % 64];
    return name + std::to_string(line);
}

std::uint32_t CDontAskAnswers::Read(const std::string& key, const std::string& value)
{
    QFile file(QString::fromStdString(File()));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = LineFor(key, value);
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().toUInt();
    }
    return 0;
}

// Through the one rewrite of the user's files: a file that is there but cannot be read is
// left alone rather than replaced by one holding this answer alone.
bool CDontAskAnswers::Write(const std::string& key, const std::string& value, std::uint32_t answer)
{
    const std::filesystem::path target = platform::FileRewrite::FinalTarget(File());
    const std::optional<std::string> current = platform::FileRewrite::ReadForRewrite(target);
    // The file is left untouched when its current content cannot be had.
    if (!current)
        return false;
    const QByteArray prefix = LineFor(key, value);
    QByteArray kept;
    for (const QByteArray& line : QByteArray::fromStdString(*current).split('\n')) {
        // Blank lines, including the empty piece after the final newline, are dropped, as are
        // older lines for this key and value, so the answer appears once.
        if (!line.isEmpty() && !line.startsWith(prefix))
            kept += line + '\n';
    }
    std::error_code ignored;
    // A failure here is not reported itself; it shows when Store fails.
    std::filesystem::create_directories(target.parent_path(), ignored);
    return platform::FileRewrite::Store(target, (kept + prefix + QByteArray::number(answer) + '\n').toStdString());
}
