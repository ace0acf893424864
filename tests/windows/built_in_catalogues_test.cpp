// The Windows program carries every catalogue inside it: the program's own and Qt's, which the
// static Qt has no folder of. German texts from both, with no file beside the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#include "platform/languages.h"

namespace {

class BuiltInCatalogues : public ::testing::Test {
protected:
    BuiltInCatalogues() : app_(argc_, argv_) {}
    ~BuiltInCatalogues() override { useLanguage(QString()); }

private:
    char name_[5] = "test";
    char* argv_[2] = {name_, nullptr};
    int argc_ = 1;
    QCoreApplication app_;
};

TEST_F(BuiltInCatalogues, GiveTheProgramsTextsAndQtsInGerman) {
    // Nothing of Qt's own catalogues lies where a Qt installed with its folders would keep them.
    EXPECT_TRUE(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                    .entryList({QStringLiteral("qtbase_*.qm")})
                    .isEmpty());
    EXPECT_EQ(translatedLanguages(), QStringList{QStringLiteral("de")});
    ASSERT_TRUE(useLanguage(QStringLiteral("de")));
    EXPECT_EQ(QCoreApplication::translate("CountSheetWindow", "Count Sheet"),
              QString::fromUtf8("Zählblatt"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

}  // namespace
