#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

constexpr const char* TranslatorName = "MardleQtChinese";
constexpr const char* Catalogues[] = {"qtbase_zh_CN", "qtwebengine_zh_CN"};

} // namespace

bool InstallQtChineseTranslations()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return false;
    if (application->findChild<QTranslator*>(QLatin1String(TranslatorName), Qt::FindDirectChildrenOnly) != nullptr)
        return true;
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
