/*
 * Picks one sentence per calendar day from a fixed list, with no stored state: the same date and
 * calendar give the same sentence. quote asks dayNumber for the days since the start of 2000,
 * multiplies that by stride and wraps the product into the list. Because the stride shares no
 * factor with the list's length, each run of count days uses every index once before the cycle
 * repeats. Changing the order of the list, its length, the stride candidates or the reference date
 * therefore changes which sentence a given day gets.
 */
#include "TavraKit/Quotes.hpp"

#include <numeric>

namespace tavras::Quotes {

// The views point at string literals, so a sentence returned by quote stays valid for the whole
// run of the program.
std::array<std::string_view, count> const& all()
{
    // The array's size comes from count, not from the list, so the two must change together: too
    // many sentences fail to compile, while too few leave empty views at the end that quote would
    // hand out on some days.
    static constexpr std::array<std::string_view, count> sentences = {
        "Take a slow breath. You are doing better than you think.",
        "Have a glass of water. Your body will thank you.",
        "Roll your shoulders back and let them drop.",
        "It is fine to rest before you are tired.",
        "Be as patient with yourself as you are with a friend.",
        "Look away from the screen for twenty seconds.",
        "Small steps still move you forward.",
        "You don't have to finish everything today.",
        "Stand up and stretch your arms towards the ceiling.",
        "Say something kind to yourself before you go on.",
        "A short walk can clear a crowded head.",
        "Your worth is not measured by your to-do list.",
        "Unclench your jaw and soften your brow.",
        "Drink some water and notice how it feels.",
        "Mistakes are how the work learns what it wants to be.",
        "Open a window and let some fresh air in.",
        "You are allowed to ask for help.",
        "Blink slowly a few times. Your eyes work hard.",
        "Progress counts even when nobody sees it.",
        "Put your feet flat on the floor and sit tall.",
        "Let one thing go today that you can't change.",
        "Eat something good for you when you are hungry.",
        "Today is a good day to be gentle with yourself.",
        "Check in with a friend you have been thinking of.",
        "Breathe in for four, hold for four, out for four.",
        "Your pace is the right pace for you.",
        "Tidy one small corner and enjoy the calm it brings.",
        "Rest is part of the work, not a break from it.",
        "Notice three things around you that you like.",
        "You have handled hard days before. You can do it again.",
        "Stretch your neck gently from side to side.",
        "Celebrate something small you did well today.",
        "It is okay to say no to keep your evening free.",
        "A kind word to someone else can lift you both.",
        "Step outside and feel the weather on your face.",
        "Refill your water glass before it runs dry.",
        "Doing your best looks different every day.",
        "Let your hands rest in your lap for a moment.",
        "The first step is often the smallest one.",
        "You deserve the same care you give to others.",
        "Sit back, relax your shoulders, and breathe out slowly.",
        "Give your eyes a rest by looking at something far away.",
        "Be curious about today instead of worried about it.",
        "Take a moment to enjoy a song you love.",
        "Good enough is often exactly enough.",
        "Wiggle your fingers and toes and wake them up.",
        "Thank yourself for showing up today.",
        "Make a cup of something warm and sip it slowly.",
        "One thing at a time is still a lot of things.",
        "Get up and walk to another room and back.",
        "You are learning, and learning takes time.",
        "Leave a little space in your day for nothing at all.",
        "Smile at the next person you see. It's catching.",
        "Your feelings are welcome here, all of them.",
        "Check your posture and make yourself comfortable.",
        "Tomorrow gets a fresh start, and so do you.",
        "Have a healthy snack and give your brain some fuel.",
        "Let the hard thing wait five minutes while you breathe.",
        "You can be proud and still be growing.",
        "Turn towards the light for a minute or two.",
        "There is no race. Go at the speed that feels right.",
        "Write down one thing you are grateful for.",
        "Shake out your hands and loosen your wrists.",
        "You are more than your busiest day.",
        "Take a sip of water between tasks.",
        "Be kind to the person you were yesterday.",
        "A pause now can save an hour later.",
        "Reach up high, then fold forward and let your arms hang.",
        "Someone is glad you are in their life.",
        "Quiet your notifications for a while and focus on you.",
        "You have permission to do less and rest more.",
        "Look at something green for a moment.",
        "Every expert was once a beginner, too.",
        "Relax your tongue from the roof of your mouth.",
        "Keep going, and remember to enjoy the view.",
        "Choose one task and give it your calm attention.",
        "It's okay if today is simply about getting through.",
        "Go and fill your water bottle. You've earned a walk.",
        "Forgive yourself for the things you didn't get to.",
        "Take three deep breaths before your next click.",
        "Your ideas matter. Write one down before it flies away.",
        "Stand up, stretch, and shake off the stiffness.",
        "Be gentle with your plans when life gets in the way.",
        "A tidy desk can make a quieter mind.",
        "You are allowed to take up space.",
        "Close your eyes for a moment and just listen.",
        "Each day you keep trying is a day you win.",
        "Circle your ankles and wake up your legs.",
        "Hold a door, share a smile, pass the kindness on.",
        "Hydrate now, and your afternoon self will thank you.",
        "Nobody has it all figured out, and that's fine.",
        "Give yourself credit for how far you've come.",
        "Rest your eyes on the horizon if you can see it.",
        "Ask yourself what you need right now, then listen.",
        "A slow morning is still a good morning.",
        "Lower your shoulders away from your ears.",
        "Your kindness makes a difference, even when unseen.",
        "Take a break before your body has to ask for one.",
        "It's brave to begin again.",
        "Go outside for a few minutes of daylight.",
        "Be proud of the quiet progress you've made.",
        "Let your breath be long and easy for a minute.",
        "You can do hard things, one gentle step at a time.",
        "Send a thank-you note to someone who helped you.",
        "Put on a song and move however you like.",
        "Your best today is enough for today.",
        "Drink a glass of water and stretch while you do.",
        "Treat yourself with the care of a good friend.",
        "Laugh at something silly. It's good for you.",
        "Finish the day by naming one thing that went well.",
        "Sit up, breathe deep, and reset for a moment.",
        "There's always room for one more kind thought.",
        "Change your view: look out of a window for a while.",
        "Trust that you'll know the next step when you get there.",
        "Rest is not a reward. It's something you need.",
        "Plant your feet, breathe out, and carry on calmly.",
        "You are someone's reason to smile today.",
        "Let your face relax, from your forehead to your chin.",
        "Kindness to yourself is never wasted.",
        "Time for a sip of water and a little stretch.",
        "You don't need to be perfect to be wonderful.",
        "Put the phone down for a minute and just be.",
        "Small acts of care add up to a good life.",
        "Roll your wrists and give your hands a rest.",
        "Today you can choose calm, one breath at a time.",
        "Notice how far you've come since last year.",
        "Go to bed a little earlier tonight if you can.",
        "Hug someone you love, or tell them you love them.",
        "Your effort matters, even when results take time.",
        "Take a moment to enjoy where you are right now.",
        "Be soft with yourself. You are still growing.",
        "Well done for taking care of yourself today.",
    };
    return sentences;
}

// Gives the step between the sentences of neighbouring days, worked out on the first call and then
// kept.
int stride()
{
    static int const value = [] {
        // The candidates are primes, so one is passed over only when count is a multiple of it.
        // For the 132 sentences listed, 132 = 2 x 2 x 3 x 11, so 37 is taken at once. A step that
        // shared a factor, such as 33, would visit only four sentences and never reach the rest.
        for (int candidate : { 37, 41, 43, 47, 53, 59, 61, 67 })
            if (std::gcd(candidate, static_cast<int>(count)) == 1)
                return candidate;
        // A step of 1 has no common factor with any length, so the full cycle still holds, but the
        // sentences would then come in list order.
        return 1;
    }();
    return value;
}

// Counts whole days from the reference date, negative for earlier dates. The calendar passed in
// decides where a day begins, so two calendars can disagree about the same instant.
int dayNumber(platform::Date date, platform::Calendar const& calendar)
{
    auto const reference = calendar.date({ 2000, 1, 1, {}, {}, {}, {} });
    // Both ends are moved to the start of their day, so 00:05 and 23:50 on one date give the same
    // number and the sentence changes with the date, not at some hour in between. If the calendar
    // can give no difference, day 0 is used, which leads to the first sentence.
    return calendar.difference(platform::CalendarUnit::day, calendar.startOfDay(reference), calendar.startOfDay(date)).value_or(0);
}

std::string_view quote(platform::Date date, platform::Calendar const& calendar)
{
    // Reducing the day first keeps the product below small: with 132 sentences it stays within 131
    // x 37 = 4847 either side of zero. The cast keeps the remainder signed, as a negative day must
    // not turn into a huge unsigned one.
    int const n = dayNumber(date, calendar) % static_cast<int>(count);
    // With 132 sentences and a step of 37, days 1, 2, 3 and 4 give 37, 74, 111 and 148 - 132 = 16.
    int i = static_cast<int>((static_cast<long long>(n) * stride()) % static_cast<long long>(count));
    // The remainder takes the sign of the day, so dates before the reference need shifting into
    // range before they can index the array. Day -1 gives -37, then 95, which is also the index of
    // day 131, so the cycle runs unbroken through the reference date.
    if (i < 0)
        i += static_cast<int>(count);
    return all()[static_cast<std::size_t>(i)];
}

}
