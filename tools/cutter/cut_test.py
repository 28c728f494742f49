#!/usr/bin/env python3
"""The cutter's rules for what covers a hex."""

import unittest

import cut


def outlines(*kinds):
    return [cut.Outline(f"{kind} | {cover} | 0/0 +- 1/1 | test") for kind, cover in kinds]


class Clothing(unittest.TestCase):
    def test_farmland_clears_the_plain_and_leaves_the_hills_their_jungle(self):
        jungle, marsh, farmland = ("jungle", 1), ("marsh", 1), ("farmland", 0)
        cases = [
            (cut.PLAIN, [jungle], "j"),
            (cut.PLAIN, [jungle, farmland], "."),
            (cut.PLAIN, [marsh, farmland], "."),
            (cut.PLAIN, [farmland, marsh], "m"),
            (cut.HILL, [jungle, farmland], "H"),
            (cut.MOUNTAIN, [jungle, farmland], cut.MOUNTAIN),
        ]
        for relief, kinds, symbol in cases:
            with self.subTest(relief=relief, kinds=kinds):
                self.assertEqual(cut.clothe(3, 4, relief, outlines(*kinds)), symbol)

    def test_farmland_keeps_its_share_of_woods(self):
        cover = [cut.clothe(x, y, cut.PLAIN, outlines(("jungle", 1), ("farmland", 0.3)))
                 for x in range(40) for y in range(40)]
        self.assertNotIn("j", cover)
        self.assertAlmostEqual(sum(symbol in "fF" for symbol in cover) / len(cover), 0.3, delta=0.1)


if __name__ == "__main__":
    unittest.main()
