#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

constexpr const char* TranslatorName = "MardleQtChinese";
constexpr const char* Catalogues[] = {"qtbase_zh_CN", "qtwebengine_zh_CN"};

// The names the file dialogs give to folders and drives in their type column. Qt 6 moved
// them to a context of their own that Debian's Chinese catalogue has no entry for, so the
// catalogue alone leaves "Folder" in English beside Chinese file type names.
class FileKindNames : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (context == nullptr || sourceText == nullptr || std::strcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        struct Name {
            const char* english;
            const char* chinese;
        };
        static constexpr Name Names[] = {
            {"Folder", "文件夹"}, {"File Folder", "文件夹"}, {"Drive", "驱动器"},
            {"File", "文件"},     {"Shortcut", "快捷方式"},  {"Unknown", "未知"},
        };
        for (const Name& name : Names) {
            if (std::strcmp(sourceText, name.english) == 0)
                return QString::fromUtf8(name.chinese);
        }
        return {};
    }
};

} // namespace

bool InstallQtChineseTranslations()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return false;
    if (application->findChild<QTranslator*>(QLatin1String(TranslatorName), Qt::FindDirectChildrenOnly) != nullptr)
        return true;
    // The file dialogs name a file's type from the MIME database in the locale's language,
    // not through a catalogue: without this an unknown file is "unknown" on an English or C
    // system.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    auto* kindNames = new FileKindNames(application);
    kindNames->setObjectName(QLatin1String(TranslatorName));
    QCoreApplication::installTranslator(kindNames);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool baseLoaded = false;
    for (const char* catalogue : Catalogues) {
        auto* translator = new QTranslator(application);
        if (!translator->load(QLatin1String(catalogue), folder)) {
            delete translator;
            continue;
        }
        translator->setObjectName(QLatin1String(TranslatorName));
        QCoreApplication::installTranslator(translator);
        baseLoaded = baseLoaded || catalogue == Catalogues[0];
    }
    return baseLoaded;
}
