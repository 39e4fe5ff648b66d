#!/usr/bin/env python3
"""The include check itself: in a copy of the sources, an include planted against the rules
makes it fail and name the line; the untouched copy and the includes the rules allow pass."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers.py")


def copy_sources(to):
    skip = shutil.ignore_patterns(".git", "build*", "node_modules", "Levels", "tests", "bench")
    for top in os.listdir(ROOT):
        src = os.path.join(ROOT, top)
        if os.path.isdir(src) and not top.startswith(".") and not top.startswith("build"):
            shutil.copytree(src, os.path.join(to, top), ignore=skip)


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="bloomshot-layers-")
        copy_sources(self.tmp)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_check(self):
        r = subprocess.run([sys.executable, SCRIPT, self.tmp], capture_output=True, text=True)
        return r.returncode, r.stdout

    def plant(self, path, text):
        full = os.path.join(self.tmp, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "a", encoding="utf-8") as f:
            f.write(text)

    def test_the_copy_as_it_is_passes(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_includes_against_the_rules_fail_and_name_the_line(self):
        cases = [
            # (file, planted line, words the fault line must hold)
            ("platform/core/Log.h", '#include "platform/physics/PhysicsWorld.h"\n', "platform/core may not include platform/physics"),
            ("platform/render/Camera.h", '#include "platform/ui/Canvas.h"\n', "platform/render may not include platform/ui"),
            ("platform/audio/AudioSource.cpp", '#include "../app/Engine.h"\n', "platform/audio may not include platform/app"),
            ("flow/SoundBase.cpp", '#include "content/Sounds.h"\n', "flow may not include content"),
            # The game folders, lowest first: field, shot, flow, then scenery and ads side by side.
            ("field/Grid.cpp", '#include "shot/ball.h"\n', "field may not include shot"),
            ("field/LevelData.h", '#include "flow/Mission.h"\n', "field may not include flow"),
            ("field/creatorBall.cpp", '#include "scenery/Bug.h"\n', "field may not include scenery"),
            ("shot/mainscript.cpp", '#include "flow/GamePlay.h"\n', "shot may not include flow"),
            ("shot/ball.cpp", '#include "../scenery/SmoothMove.h"\n', "shot may not include scenery"),
            ("flow/BackKey.cpp", '#include "scenery/compa_select.h"\n', "flow may not include scenery"),
            ("flow/GamePlay.cpp", '#include "ads/AdsEvents.h"\n', "flow may not include ads"),
            ("scenery/Bug.cpp", '#include "ads/AdsEvents.h"\n', "scenery may not include ads"),
            ("ads/AdsEvents.cpp", '#include "scenery/Pot.h"\n', "ads may not include scenery"),
            ("content/Content.h", '#include "app/CommandLine.h"\n', "content may not include app"),
            ("shot/ball.cpp", '#include "platform/display/SdlRenderer.h"\n', "shot may not include platform/display"),
            ("field/Grid.cpp", "#include <SDL.h>\n", "<SDL.h> outside platform/"),
            ("scenery/Bug.cpp", "#include <box2d/box2d.h>\n", "<box2d/box2d.h> outside platform/"),
            ("newfolder/Thing.cpp", '#include "platform/core/Log.h"\n', "newfolder has no line"),
        ]
        for path, line, expected in cases:
            with self.subTest(path=path, line=line.strip()):
                self.tearDown()
                self.setUp()
                self.plant(path, line)
                code, out = self.run_check()
                self.assertEqual(code, 1, out)
                self.assertIn(path, out)
                self.assertIn(expected, out)

    def test_allowed_includes_pass(self):
        self.plant("platform/ui/UIText.cpp", '#include "platform/render/Font.h"\n#include "UIRect.h"\n')
        self.plant("flow/Counter.cpp", '#include "shot/ball.h"\n#include "field/Grid.h"\n#include <vector>\n')
        self.plant("shot/ball.cpp", '#include "field/FieldHooks.h"\n')
        self.plant("scenery/Bug.cpp", '#include "flow/SoundBase.h"\n#include "shot/mainscript.h"\n')
        self.plant("ads/AdsEvents.cpp", '#include "flow/GamePlay.h"\n#include "field/GameTypes.h"\n')
        self.plant("app/Game.cpp", '#include "platform/display/Window.h"\n#include "content/Content.h"\n')
        self.plant("platform/display/SdlWindow.cpp", "#include <SDL.h>\n")
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_an_arrow_added_back_to_the_rules_is_a_circle(self):
        readme = os.path.join(self.tmp, "platform", "README.md")
        with open(readme, encoding="utf-8") as f:
            original = f.read()
        cases = [
            ("\nplatform/core:\n", "\nplatform/core: platform/physics\n", "platform/core -> platform/physics"),
            ("\nfield: runtime\n", "\nfield: flow runtime\n", "field -> flow"),
        ]
        for rule, changed, expected in cases:
            with self.subTest(rule=changed.strip()):
                self.assertIn(rule, original)
                with open(readme, "w", encoding="utf-8") as f:
                    f.write(original.replace(rule, changed))
                code, out = self.run_check()
                self.assertEqual(code, 1, out)
                self.assertIn("circle", out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
