// RegisterGleanerClasses against the classes that register themselves: this program links every
// file of the library, so each self-registering class is known when the test starts, and a host
// that calls RegisterGleanerClasses must get every one of them without linking their files.
#include "gleaner/component/glRegister.h"
#include "gleaner/platform/objectmodel/classname_p.h"
#include "gleaner/platform/objectmodel/componentregistry.h"
#include "support/qtprinters.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace Gleaner;

namespace {

TEST(register_gleaner_classes, registers_every_class_that_registers_itself)
{
    const QStringList SelfRegistered = ComponentClassNames();
    ASSERT_FALSE(SelfRegistered.isEmpty());
    EXPECT_TRUE(SelfRegistered.contains(QStringLiteral("TGleaner")));
    EXPECT_TRUE(SelfRegistered.contains(QStringLiteral("TSqlDataSet")));

    ClearComponentClasses();
    ASSERT_TRUE(ComponentClassNames().isEmpty());
    RegisterGleanerClasses();
    EXPECT_EQ(ComponentClassNames(), SelfRegistered);
    RegisterGleanerClasses();
    EXPECT_EQ(ComponentClassNames(), SelfRegistered);

    for (const QString &Name : SelfRegistered) {
        SCOPED_TRACE(Name.toStdString());
        const TComponentClass *Class = FindComponentClass(Name);
        ASSERT_NE(Class, nullptr);
        const std::unique_ptr<TComponent> Made(Class->Create(nullptr));
        EXPECT_EQ(ClassNameOf(*Made->metaObject()), Name);
    }
}

// What a visual design tool shows for the component on its palette: the picture named after the
// class in capitals, 24 pixels square, of 16 colours at most.
TEST(register_gleaner_classes, makes_the_palette_picture_of_tgleaner_available)
{
    RegisterGleanerClasses();
    const QImage Picture(QStringLiteral(":/gleaner/TGLEANER"));
    ASSERT_FALSE(Picture.isNull());
    EXPECT_EQ(Picture.size(), QSize(24, 24));
    EXPECT_LE(Picture.colorCount(), 16);
    std::set<QRgb> Colours;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Colours.insert(Picture.pixel(X, Y));
    EXPECT_GE(Colours.size(), 2u);
    EXPECT_LE(Colours.size(), 16u);
}

} // namespace
