/*
 * Checks how looks are toned down for reduced motion. ReducedMotion::calmed scales the intensities
 * of a list of effect layers, while Look::calmed limits or stops the moving parts of a look and
 * leaves its effects as they are. A caller that wants both has to apply both.
 */
#include "TavraKit/ReducedMotion.hpp"

#include "TavraKit/Look.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(ReducedMotion, CalmsEveryIntensityKeepingKindsAndOrder)
{
    EXPECT_TRUE(ReducedMotion::calmed({}).empty());
    auto calmed = ReducedMotion::calmed({ { EffectKind::rain, 1 }, { EffectKind::snow, 0 }, { EffectKind::fog, 0.5 } });
    ASSERT_EQ(calmed.size(), 3U);
    EXPECT_EQ(calmed[0].kind, EffectKind::rain);
    // Intensity is multiplied by 0.4, so 1 gives 0.4 and 0.5 gives 0.2. A layer at 0 stays in the
    // list, so positions still match the input.
    EXPECT_DOUBLE_EQ(calmed[0].intensity, 0.4);
    EXPECT_EQ(calmed[1], (EffectLayer { EffectKind::snow, 0 }));
    EXPECT_DOUBLE_EQ(calmed[2].intensity, 0.2);
}

TEST(ReducedMotion, LookCalmsOnlyItsMovingParts)
{
    Look plain;
    plain.effects = { { EffectKind::snow, 1 } };
    // With nothing but effects set, calming changes nothing, and parts that are not set are not
    // created.
    EXPECT_EQ(plain.calmed(), plain);

    Look look = plain;
    look.companion = CompanionChoice {};
    look.companion->movement.speed = 1.2;
    look.cursorTrail = CursorTrail {};
    look.cursorTrail->size = 1.0;
    look.cursorTrail->amount = 1.0;
    look.clickEffect = ClickEffect {};
    look.clickEffect->size = 0.6;
    look.dockDecoration = DockDecoration {};
    look.dockDecoration->motion = DockDecoration::Motion::fish;
    look.menuBarDecoration = MenuBarDecoration {};
    look.menuBarDecoration->motion = MenuBarDecoration::Motion::snow;
    look.menuBarDecoration->trim = MenuBarDecoration::Trim::garland;
    look.menuBarDecoration->intensity = 0.7;

    Look const calmed = look.calmed();
    EXPECT_DOUBLE_EQ(calmed.companion->movement.speed, 0.8);
    EXPECT_DOUBLE_EQ(calmed.cursorTrail->size, 0.8);
    EXPECT_DOUBLE_EQ(calmed.cursorTrail->amount, 0.4);
    // 0.6 is already small enough and stays, unlike the trail's size of 1.0 above, which comes
    // down to 0.8.
    EXPECT_DOUBLE_EQ(calmed.clickEffect->size, 0.6);
    EXPECT_EQ(calmed.dockDecoration->motion, DockDecoration::Motion::none);
    EXPECT_EQ(calmed.menuBarDecoration->motion, MenuBarDecoration::Motion::none);
    // Only the motion is switched off. The still trim and the intensity belong to the decoration's
    // appearance and survive.
    EXPECT_EQ(calmed.menuBarDecoration->trim, MenuBarDecoration::Trim::garland);
    EXPECT_DOUBLE_EQ(calmed.menuBarDecoration->intensity, 0.7);
    EXPECT_EQ(calmed.effects, look.effects);

    // The speed limit is a ceiling, not a factor: 1.2 comes down to 0.8, but 0.5 is left alone.
    look.companion->movement.speed = 0.5;
    EXPECT_DOUBLE_EQ(look.calmed().companion->movement.speed, 0.5);
}
