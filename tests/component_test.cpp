/*
 * Checks what components add to QObject: ownership, name and tag, published properties, lookup
 * among owned components, form captions, and a registry that creates components by class name. An
 * owner deletes what it owns, so the tests create owned objects with new and do not delete them.
 */
#include "gleaner/platform/objectmodel/component.h"
#include "gleaner/platform/objectmodel/componentregistry.h"
#include "support/qtprinters.h"

#include <QDialog>
#include <QMainWindow>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace Gleaner;

namespace {

TEST(component, owner_destroys_what_it_owns)
{
    auto Owner = std::make_unique<TComponent>();
    QPointer<TComponent> Owned = new TComponent(Owner.get());
    EXPECT_EQ(Owned->Owner(), Owner.get());
    // The QPointer turns null only when the object is destroyed, so an owner that merely let go of
    // it would fail.
    Owner.reset();
    EXPECT_TRUE(Owned.isNull());
}

TEST(component, name_is_the_object_name_and_tag_starts_at_zero)
{
    TComponent Component;
    EXPECT_TRUE(Component.Name().isEmpty());
    EXPECT_EQ(Component.Tag(), 0);
    Component.SetName(QStringLiteral("Gleaner1"));
    Component.SetTag(7);
    EXPECT_EQ(Component.objectName(), QStringLiteral("Gleaner1"));
    EXPECT_EQ(Component.Tag(), 7);
}

TEST(component, published_properties_follow_declaration_order_after_qobject)
{
    const QMetaObject &Meta = TComponent::staticMetaObject;
    // The offset counts the properties TPersistent inherits, objectName among them. Counting from
    // there, a property added to TPersistent itself would also break the expected two.
    const int First = TPersistent::staticMetaObject.propertyOffset();
    ASSERT_EQ(Meta.propertyCount() - First, 2);
    EXPECT_STREQ(Meta.property(First).name(), "Name");
    EXPECT_STREQ(Meta.property(First + 1).name(), "Tag");
}

TEST(component, components_lists_owned_components_in_order_and_finds_by_exact_name)
{
    TComponent Owner;
    auto *First = new TComponent(&Owner);
    First->SetName(QStringLiteral("First"));
    new QObject(&Owner); // not a component: not listed
    auto *Second = new TComponent(&Owner);
    Second->SetName(QStringLiteral("Second"));
    new TComponent(Second); // owned by Second, not by Owner

    EXPECT_EQ(Owner.Components(), (QList<TComponent *>{First, Second}));
    EXPECT_EQ(Owner.FindComponent(QStringLiteral("Second")), Second);
    // Lookup is case sensitive, and an empty name gives null, so callers must check the result.
    EXPECT_EQ(Owner.FindComponent(QStringLiteral("second")), nullptr);
    EXPECT_EQ(Owner.FindComponent(QString()), nullptr);
}

TEST(component, form_caption_is_the_title_of_a_window_only)
{
    QMainWindow Window;
    Window.setWindowTitle(QStringLiteral("Form1"));
    QDialog Dialog;
    Dialog.setWindowTitle(QStringLiteral("对话框"));
    auto *Button = new QPushButton(QStringLiteral("查询一"), &Window);
    // The button has a parent and so is no window. Neither its own title nor that of the window
    // around it may come back as the caption.
    Button->setWindowTitle(QStringLiteral("not a window"));
    TComponent Component;

    EXPECT_EQ(FormCaption(&Window), QStringLiteral("Form1"));
    EXPECT_EQ(FormCaption(&Dialog), QStringLiteral("对话框"));
    EXPECT_EQ(FormCaption(Button), QString());
    // An object that is not a widget and a null pointer are both accepted and give an empty
    // caption.
    EXPECT_EQ(FormCaption(&Component), QString());
    EXPECT_EQ(FormCaption(nullptr), QString());
}

TEST(component_registry, creates_registered_classes_by_name_with_their_owner)
{
    // The registry outlives a run of the test: start from none, as a new program does.
    ClearComponentClasses();
    // A name that is not registered gives null, not an exception.
    EXPECT_EQ(FindComponentClass(QStringLiteral("TComponent")), nullptr);
    RegisterComponentClass<TComponent>();
    const TComponentClass *Class = FindComponentClass(QStringLiteral("TComponent"));
    ASSERT_NE(Class, nullptr);
    EXPECT_EQ(Class->MetaObject, &TComponent::staticMetaObject);

    TComponent Owner;
    // The new object belongs to the owner passed in, which destroys it at the end of the test.
    TComponent *Created = Class->Create(&Owner);
    EXPECT_EQ(Created->Owner(), &Owner);
    EXPECT_EQ(Created->metaObject(), &TComponent::staticMetaObject);
}

} // namespace
