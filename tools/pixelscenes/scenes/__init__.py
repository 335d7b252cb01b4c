"""One painter per scene, in catalogue order."""

import importlib

ORDER = [
    "sakura-hills", "cozy-cabin", "deep-space", "midnight-forest", "bayou-night",
    "castle-hill", "city-park", "harbour-village", "mushroom-forest", "polar-night",
    "stone-viaduct", "zen-garden", "jungle-ruins", "mountain-village", "stormy-sea",
    "waterfall-cliffs",
]


class _Painters(dict):
    def __missing__(self, name):
        module = importlib.import_module("scenes." + name.replace("-", "_"))
        self[name] = module.paint
        return module.paint

    def __iter__(self):
        return iter(ORDER)


SCENES = _Painters()
