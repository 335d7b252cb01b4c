"""The twenty-five built-in looks, in catalogue order."""

# id slug, name, summary, accent
TITLES = [
    ("mac-default", "Default", "Your Mac exactly as it was: your wallpaper, your Dock, nothing added.", "#A0A0B0"),
    ("concrete-studio", "Concrete Studio", "A curved concrete wall and one blade of daylight.", "#8A9099"),
    ("quiet-pier", "Quiet Pier", "A long pier walking out into white fog, in black and white.", "#8C8C8C"),
    ("paper-room", "Daylight Steps", "White steps in a blade of daylight, a turtle taking its time.", "#9A9DA3"),
    ("slate-ridges", "Slate", "A calm slate-blue fade with nothing to pull your eye.", "#5E8098"),
    ("snowed-in-cabin", "Snowed-In Cabin", "Snow piling up round a little cabin in the pines, a cat at the door.", "#E8A46B"),
    ("campfire-stories", "Campfire Stories", "Sparks rising from a lakeside campfire under the stars.", "#FF9A4D"),
    ("golden-october", "Golden October", "White birches and golden leaves falling in the autumn sun.", "#E8B23A"),
    ("viaduct-evening", "Viaduct Evening", "A golden summer evening over green hills and an old stone viaduct, a lamb out late.", "#C9A24A"),
    ("ink-and-maple", "Ink and Maple", "Red maples and a quiet bridge, with brush strokes where you point.", "#F26A1B"),
    ("canyon-morning", "Canyon Morning", "First light over red canyon walls and a winding river, a turtle on the trail.", "#D9663A"),
    ("castle-on-the-hill", "Castle on the Hill", "An old castle on a green hill under big summer clouds, a dog exploring.", "#47A5F4"),
    ("glowshroom-grove", "Glowshroom Grove", "Giant glowing mushrooms under a violet sky, pixel hearts wherever you go.", "#C65CFF"),
    ("lost-temple", "Lost Temple", "An old stone temple in a misty jungle, a snail keeping guard.", "#3FD18A"),
    ("rainbow-falls", "Rainbow Falls", "A pixel waterfall pouring into a clear lake, with a rainbow on the notch.", "#4FC3FA"),
    ("blue-hour-pines", "Blue Hour Pines", "Blue hour in a snowy forest, the moon rising and a dog in the snow.", "#9DC0F2"),
    ("firefly-bayou", "Firefly Bayou", "Moonlight and mist over a sleepy bayou, a turtle by the water.", "#5FA8E0"),
    ("ice-floe-night", "Ice Floe Night", "Icebergs drifting on a dark sea, a penguin on the ice.", "#2510FF"),
    ("witching-woods", "Witching Woods", "Deep pines in a green mist, horns on the notch and a fawn in the dark.", "#B8F28C"),
    ("ember-dunes", "Ember Dunes", "A huge sun sinking behind red dunes, sand on the wind.", "#F28A4A"),
    ("ringed-planet", "Ringed Planet", "A quiet ringed planet over a glowing nebula, a cat watching from the hills.", "#9FB4FF"),
    ("stargazers-lake", "Stargazer's Lake", "A dark mountain lake under a sky full of falling stars.", "#7A9CFF"),
    ("sakura-breeze", "Sakura Breeze", "Blossom hills and a hilltop shrine, petals drifting past a cat.", "#F49AC1"),
    ("blossom-lake", "Blossom Lake", "Cherry trees in bloom by a lake, petals on the breeze.", "#F7A8C4"),
    ("picnic-in-the-park", "Picnic in the Park", "Cherry trees round a park pond, hearts floating up and a pug at play.", "#F78FB8"),
]

# backdrop ("desktop" | "scene-x.heic" | scene id), effects, companion (id, name, speed), collection
PLACES = [
    ("desktop", [], None, None),
    ("scene-concrete-curve.heic", [], None, "workAndFocus"),
    ("scene-fog-pier.heic", [], None, "workAndFocus"),
    ("scene-concrete-light.heic", [], ("mossy", "Mossy", 0.6), "workAndFocus"),
    ("scene-slate-fade.heic", [], None, "workAndFocus"),
    ("cozy-cabin", [("snow", 0.45)], ("mochi", "Mochi", None), "cozy"),
    ("scene-campfire-shore.heic", [("embers", 0.35), ("shootingStars", 0.1)], ("scout", "Scout", None), "cozy"),
    ("scene-golden-birches.heic", [("leaves", 0.45)], ("bean", "Bean", None), "cozy"),
    ("stone-viaduct", [("dandelions", 0.2)], ("cotton", "Cotton", None), "cozy"),
    ("zen-garden", [("leaves", 0.3)], ("shelly", "Shelly", None), "cozy"),
    ("scene-canyon-dawn.heic", [("sand", 0.1)], ("mossy", "Mossy", None), "cozy"),
    ("castle-hill", [("leaves", 0.12)], ("scout", "Scout", None), "fun"),
    ("mushroom-forest", [("bubbles", 0.2), ("shootingStars", 0.15)], ("shelly", "Shelly", None), "fun"),
    ("jungle-ruins", [("leaves", 0.2), ("fog", 0.2)], ("shelly", "Shelly", None), "fun"),
    ("waterfall-cliffs", [("bubbles", 0.15)], ("puddle", "Puddle", None), "fun"),
    ("scene-snowy-pines.heic", [("snow", 0.45)], ("scout", "Scout", None), "night"),
    ("bayou-night", [("fog", 0.3)], ("mossy", "Mossy", None), "night"),
    ("polar-night", [("snow", 0.25), ("shootingStars", 0.2)], ("pebble", "Pebble", 0.7), "night"),
    ("midnight-forest", [("fog", 0.35)], ("fern", "Fern", 0.8), "night"),
    ("scene-desert-sunset.heic", [("sand", 0.3)], None, "night"),
    ("scene-deep-space.heic", [("shootingStars", 0.43864889705882354)], ("shadow", "Shadow", None), "night"),
    ("scene-starry-lake.heic", [("shootingStars", 0.3)], ("puddle", "Puddle", None), "night"),
    ("sakura-hills", [("petals", 0.5)], ("mochi", "Mochi", None), "softAndPastel"),
    ("scene-cherry-dusk.heic", [("petals", 0.4)], ("cotton", "Cotton", None), "softAndPastel"),
    ("city-park", [("petals", 0.4), ("hearts", 0.12)], ("bean", "Bean", None), "softAndPastel"),
]

# clock (style, position, size, weather), appearance (mode, accent), notch, Dock (topper, motion),
# menu bar decoration (motion, trim), emblem, (icons, folders, Trash)
PARTS = [
    (None, None, None, None, None, None, ("original", "original", "own")),
    (("thin", "topLeft", 1.0, False), ("dark", "graphite"), None, ("none", "none"), None, None, ("original", "original", "likeApps")),
    (("thin", "top", 1.0, False), ("light", "graphite"), None, ("none", "none"), None, None, ("original", "original", "likeApps")),
    (("serif", "topLeft", 1.0, False), ("light", "graphite"), None, ("none", "none"), None, None, ("ink", "ink", "minimal")),
    (("rounded", "top", 1.0, False), ("dark", "blue"), None, ("none", "none"), None, None, ("ink", "ink", "minimal")),
    (("pixel", "top", 0.9, False), None, "frostRim", ("snowDrift", "crystalSnow"), ("snow", "icicles"), "snowflake", ("frost", "frost", "likeApps")),
    (("rounded", "top", 1.0, False), ("dark", "orange"), None, ("autumnBranch", "butterflies"), None, "flame", ("glow", "glow", "likeApps")),
    (("serif", "topLeft", 1.0, True), ("light", "yellow"), None, ("autumnBranch", "autumnWind"), None, "leaf", ("autumn", "autumn", "likeApps")),
    (("pixel", "topLeft", 0.9, True), ("light", "yellow"), "pixelCat", ("pixelMeadow", "butterflies"), None, "flower", ("pixel", "pixel", "likeApps")),
    (("serif", "topLeft", 1.0, True), ("light", "orange"), "catFace", ("autumnBranch", "autumnWind"), ("none", "vines"), "leaf", ("ink", "ink", "minimal")),
    (("rounded", "top", 1.0, True), ("light", "red"), "catFace", ("none", "butterflies"), None, "sun", ("autumn", "autumn", "likeApps")),
    (("pixel", "topRight", 0.9, False), None, None, None, None, None, ("pixel", "pixel", "likeApps")),
    (("pixel", "topLeft", 0.9, False), ("dark", "purple"), "pixelCat", ("pixelMeadow", "butterflies"), None, "sparkle", ("pixel", "pixel", "likeApps")),
    (("bold", "topRight", 0.9, True), ("dark", "green"), "pixelCat", ("pixelMeadow", "butterflies"), None, "leaf", ("pixel", "pixel", "likeApps")),
    (("pixel", "topRight", 0.9, True), ("light", "blue"), "pixelRainbow", ("pixelMeadow", "fish"), None, "wave", ("pixel", "pixel", "likeApps")),
    (("rounded", "top", 1.0, False), None, None, ("snowDrift", "crystalSnow"), None, "snowflake", ("frost", "frost", "likeApps")),
    (("thin", "topLeft", 1.0, False), ("dark", "blue"), "moonMobile", ("pixelMeadow", "butterflies"), None, "moon", ("glow", "glow", "likeApps")),
    (("thin", "center", 1.2, False), ("dark", "blue"), "icicles", ("snowDrift", "crystalSnow"), None, "snowflake", ("frost", "frost", "likeApps")),
    (("thin", "top", 1.0, False), ("dark", "green"), "devilHorns", ("pixelMeadow", "butterflies"), None, "ghost", ("pixel", "pixel", "likeApps")),
    (("bold", "topLeft", 0.9, True), ("dark", "orange"), "devilHorns", ("autumnBranch", "autumnWind"), None, "sun", ("glow", "glow", "likeApps")),
    (("thin", "topLeft", 1.0, False), ("dark", "blue"), "moonMobile", ("none", "crystalSnow"), None, "sparkle", ("neon", "neon", "likeApps")),
    (("thin", "center", 1.2, False), ("dark", "blue"), "moonMobile", ("none", "fish"), None, "star", ("neon", "neon", "likeApps")),
    (("serif", "topLeft", 0.9, False), None, None, ("blossomBranch", "butterflies"), None, None, ("blossom", "blossom", "likeApps")),
    (("serif", "top", 1.0, False), ("light", "pink"), "fairyLights", ("blossomBranch", "hearts"), None, "flower", ("blossom", "blossom", "likeApps")),
    (("rounded", "top", 0.9, True), ("light", "pink"), "face", ("blossomBranch", "hearts"), ("birds", "bunting"), "heart", ("blossom", "blossom", "likeApps")),
]

# menu bar tint, clock, folder, emblem, notch, Dock tint, Dock colour, topper colour, motion colour
COLOURS = [
    None,
    ("#2A2C30B0", "#F2F2F0", "#8A9099", "#F2F2F0", None, "#2A2C3070", "#FFFFFF", None, None),
    ("#E8E8E8B0", "#2A2A2A", "#8C8C8C", "#FFFFFF", None, "#F0F0F070", "#FFFFFF", None, None),
    ("#F4F2EEB0", "#3A3A3C", "#9A9DA3", "#FFFFFF", None, "#F4F2EE70", "#FFFFFF", None, None),
    ("#2E3E4CB0", "#E6EEF4", "#5E8098", "#E6EEF4", None, "#2E3E4C70", "#FFFFFF", None, None),
    ("#1E2238AA", "#FFF4E6", "#1E3A5A", "#C9FFE6", "#FFFFFF", "#1E3A5A78", "#FFFFFF", "#FFFFFF", "#3DFFA8"),
    ("#1C1410B0", "#FFE2C4", "#8A3A14", "#FFB36B", None, "#2A180E78", "#FFFFFF", "#D9662A", "#FFD27A"),
    ("#FFF4DCA8", "#4A3418", "#C8902A", "#FFF2C4", None, "#F8E2B070", "#FFFFFF", "#E8A030", "#F2C040"),
    ("#F8ECC8A8", "#4A3A1C", "#8AA84A", "#FFF4D0", "#4A3A1C", "#E8D8A870", "#FFFFFF", "#6FAE4A", "#F2D27A"),
    ("#F8F0E6A8", "#2A1E1A", "#C8401A", "#FFF0E0", "#2A1E1A", "#F4E8DC70", "#FFFFFF", "#F26A1B", "#F2A050"),
    ("#F8E4D0A8", "#4A2A1A", "#B8502A", "#FFE8C8", "#4A2A1A", "#F0D0B070", "#FFFFFF", None, "#F2B060"),
    ("#E4F2FEA8", "#FFFFFF", None, None, None, None, None, None, None),
    ("#1A0E30B0", "#F0D0FF", "#6A2E9E", "#8AF6FF", "#F06AC8", "#2A124878", "#FFFFFF", "#7A5CD0", "#8AF6FF"),
    ("#10281EB0", "#DFF8E8", "#2E7A4E", "#C8FFD8", "#3FD18A", "#16301E78", "#FFFFFF", "#3F9450", "#C8FF8A"),
    ("#E8F6FEA8", "#FFFFFF", "#2E8AC8", "#E8FAFF", "#FFFFFF", "#D8F0FC70", "#FFFFFF", "#5DB060", "#FF9A4D"),
    ("#1A2A44B0", "#EAF2FF", "#2E4A78", "#DCEBFF", None, "#1A2A4478", "#FFFFFF", "#FFFFFF", "#BFD8FF"),
    ("#0E1C30B0", "#D6E8F8", "#1E3A5A", "#F4FF8A", "#E8ECF4", "#0E1C3078", "#FFFFFF", "#3E6A4A", "#F4FF8A"),
    ("#060C1CB8", "#DDEEFC", "#15294A", "#3DFFA8", "#DDEEFC", "#0C1C3380", "#FFFFFF", "#F6FBFF", "#3DFFA8"),
    ("#060D12B8", "#B8F28C", "#15302F", "#B8F28C", "#8A1E2A", "#0C1A2280", "#FFFFFF", "#2C5040", "#B8F28C"),
    ("#2A1208B0", "#FFD8B8", "#A8401E", "#FFD27A", "#C82A1E", "#3A180C78", "#FFFFFF", "#C8602A", "#FFB070"),
    ("#0C0820B8", "#E4E8FF", "#2A1D5C", "#D8D0FF", "#E4E8FF", "#120A3380", "#FFFFFF", None, "#C8E4FF"),
    ("#0A1020B8", "#E0E8FF", "#1E2E58", "#FFF2B0", "#E0E8FF", "#10182E80", "#FFFFFF", None, "#7A9CFF"),
    ("#FCE8F0A8", "#5A2A40", None, None, None, "#FCE3EE70", "#FFFFFF", "#F6B3CE", "#F49AC1"),
    ("#F8E0ECA8", "#5A2A40", "#E88AB0", "#FFFFFF", "#FFE6A0", "#F8DCE870", "#FFFFFF", "#F7A8C4", "#F26A9A"),
    ("#FDE6F0A8", "#4A2A3A", "#E8769E", "#FFFFFF", "#4A2A3A", "#FCE0EC70", "#FFFFFF", "#F78FB8", "#F2506E"),
]


def backdrop(place):
    if place == "desktop":
        return {"kind": "desktop"}
    if place.endswith(".heic"):
        return {"kind": "slideshow", "slides": [{"file": place, "kind": "image", "fit": "fill"}]}
    return {"kind": "scene", "sceneID": place}


def look(i):
    slug, name, summary, accent = TITLES[i]
    place, effects, companion, collection = PLACES[i]
    clock, appearance, notch, dock, bar_deco, emblem, choices = PARTS[i]
    colours = COLOURS[i]
    entry = {"id": "builtin." + slug, "name": name, "summary": summary, "accent": accent, "backdrop": backdrop(place)}
    if effects:
        entry["effects"] = [{"kind": k, "intensity": v} for k, v in effects]
    if companion:
        pid, pname, speed = companion
        entry["companion"] = {"kind": "builtIn", "builtInID": pid, "name": pname}
        if speed is not None:
            entry["companion"]["movement"] = {"speed": speed}
    if colours:
        bar, clock_colour, folder, emblem_colour, notch_colour, dock_tint, dock_colour, topper_colour, motion_colour = colours
    if emblem:
        entry["folderIcons"] = {"color": folder, "emblem": emblem, "emblemColor": emblem_colour}
    if clock:
        style, position, size, weather = clock
        entry["clock"] = {"style": style, "position": position, "color": clock_colour, "size": size, "showsDate": True}
        if weather:
            entry["clock"]["showsWeather"] = True
    if appearance:
        entry["appearance"] = {"mode": appearance[0], "accent": appearance[1]}
    if colours:
        entry["menuBar"] = {"color": bar}
    if notch:
        entry["notch"] = {"style": notch, "color": notch_colour}
    if dock:
        topper, motion = dock
        d = {"tint": dock_tint, "topper": topper, "motion": motion, "color": dock_colour}
        if topper != "none":
            d["topperColor"] = topper_colour
        if motion != "none":
            d["motionColor"] = motion_colour
        entry["dockDecoration"] = d
    if bar_deco:
        entry["menuBarDecoration"] = {"motion": bar_deco[0], "trim": bar_deco[1], "color": "#FFFFFF" if i == 5 else clock_colour,
                                      "intensity": 1.0}
    entry["iconStyle"] = {"choice": choices[0]}
    entry["folderStyle"] = {"choice": choices[1]}
    entry["trashLook"] = {"choice": choices[2]}
    if collection:
        entry["collection"] = collection
    return entry


LOOKS = [look(i) for i in range(len(TITLES))]
