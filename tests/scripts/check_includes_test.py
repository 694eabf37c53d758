#!/usr/bin/env python3
"""Runs scripts/check-includes on small trees, each with one include, and
checks the verdict and the line it prints."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")

BASE = {
    "src/CMakeLists.txt": "set(VELUMI_GAME_DIRS util character app)\n",
    "src/engine/Log.h": "#pragma once\n",
    "src/platform/Gallery.h": '#include "engine/Log.h"\n',
    "src/character/PartsType.h": "#pragma once\n#include <array>\n",
    "src/character/Painter.h": '#include "engine/Log.h"\n',
    "src/app/Global.h": '#include "character/PartsType.h"\n#include "platform/Gallery.h"\n',
    "src/scenes/GameScene.h": '#include "app/Global.h"\n',
    "src/main.cpp": '#include "scenes/GameScene.h"\n',
    "tools/artgen/Art.h": "#pragma once\n",
    "tools/artgen/main.cpp": '#include "Art.h"\n#include "character/PartsType.h"\n',
    "tests/support/Recorder.h": '#include "engine/Log.h"\n',
    "tests/engine/LogTest.cpp": '#include "engine/Log.h"\n#include "support/Recorder.h"\n',
}

# (file, what it gets appended, the text the verdict must hold, or None when it passes)
CASES = [
    ("src/engine/Log.cpp", '#include "character/PartsType.h"\n',
     'src/engine/Log.cpp:1: #include "character/PartsType.h": engine may include only engine; a game folder is above it'),
    ("src/platform/Gallery.cpp", '#include "app/Global.h"\n', "platform may include only engine, platform;"),
    ("src/character/Painter.cpp", '\n#include "scenes/GameScene.h"\n',
     'src/character/Painter.cpp:2: #include "scenes/GameScene.h": a game folder may include only engine, platform, the game folders; scenes is above it'),
    ("src/character/Painter.cpp", '#include "app/Global.h"\n', None),
    ("src/scenes/Layout.cpp", '#include "platform/Gallery.h"\n#include "engine/Log.h"\n', None),
    ("src/character/Painter.cpp", '#include "../engine/Log.h"\n', 'without ".."'),
    ("src/character/Painter.cpp", '#include "PartsType.h"\n', "start with a layer folder"),
    ("src/character/Painter.cpp", '#include "character/Missing.h"\n', "no such file under src/"),
    ("src/app/Window.cpp", "#include <SDL2/SDL.h>\n", "may not include SDL or SQLite"),
    ("src/app/Store.cpp", "#include <sqlite3.h>\n", "may not include SDL or SQLite"),
    ("src/engine/Window.cpp", "#include <SDL2/SDL.h>\n", None),
    ("src/newfolder/Thing.cpp", '#include "engine/Log.h"\n', "src/newfolder/ is in no layer"),
    ("tools/artgen/Hair.cpp", '#include "engine/Log.h"\n', "tools/artgen may include only its own files and the game folders"),
    ("tools/artgen/Hair.cpp", '#include "character/Painter.h"\n',
     "tools/artgen reaches engine/Log.h through src/character/Painter.h:1"),
    ("tools/artgen/Hair.cpp", '#include "Art.h"\n', None),
    ("tests/engine/PartsTest.cpp", '#include "character/PartsType.h"\n', "engine tests include only engine and tests/support"),
    ("tests/support/Recorder.h", '#include "app/Global.h"\n', "tests/support/Recorder.h:2 includes app/Global.h"),
]


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in tree.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckIncludesTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, out = run(BASE)
        self.assertEqual(code, 0, out)

    def test_each_include(self):
        for rel, text, verdict in CASES:
            with self.subTest(file=rel, include=text.strip()):
                tree = dict(BASE)
                tree[rel] = tree.get(rel, "") + text
                code, out = run(tree)
                if verdict is None:
                    self.assertEqual(code, 0, out)
                else:
                    self.assertEqual(code, 1, out)
                    self.assertIn(verdict, out)


if __name__ == "__main__":
    unittest.main()
