#!/usr/bin/python3
"""The timetable on the preview page in a real headless Chromium, in a window of 1400 x 900: the
table of legs beside the picture agrees with the timetable command, marks a tight and a late
leg after a save, says it is stale while the sources have errors; the picture fits the pane's
width, its text reads at 11 px or more, and the profiles and the diagram are scrolled to.

Usage: timetable_page_test.py SCENARIO_COMPILER SCREENSHOT_FOLDER
Screenshots of each step go into SCREENSHOT_FOLDER. Every wait is bounded.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import WAIT, Serving, browser, fail, save_over  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

LEAST_TEXT = 11  # px on the screen, at the page's own zoom


def clock(seconds):
    seconds = round(seconds)
    return f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


def seconds_of(text):
    """ "+1:24" as 84, "-0:20" as -20."""
    minutes, seconds = text.lstrip("+-").split(":")
    return (-1 if text.startswith("-") else 1) * (int(minutes) * 60 + int(seconds))


def agree(page_rows, told_rows):
    """The page's rows are the command's: the same legs, times and verdicts, each figure the
    same to the second (the command's JSON gives tenths, the page whole seconds)."""
    if len(page_rows) != len(told_rows):
        return False
    for page, told in zip(page_rows, told_rows):
        if page[:3] != told[:3] or page[6] != told[6] or not told[1].endswith(" " + page[7]):
            return False
        if any(abs(seconds_of(page[k]) - told[k]) > 0.55 for k in (3, 4, 5)):
            return False
    return True


def main():
    exe, shots = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(shots, exist_ok=True)
    author = tempfile.mkdtemp(prefix="sc-timetable-page-")
    subprocess.run([exe, "export", "--out", author], check=True, stdout=subprocess.DEVNULL)
    line = os.path.join(author, "Zenvro_Quarvel_linea.txt")
    train = os.path.join(author, "Zenvro_Quarvel_2417-.txt")
    serving = Serving(exe, line, train)
    driver = browser("1400,900")
    wait = WebDriverWait(driver, WAIT)

    def shot(name):
        driver.save_screenshot(os.path.join(shots, f"timetable-{name}.png"))

    def js(script, *args):
        return driver.execute_script(script, *args)

    def rows():
        # A row tells the leg in its title and is listed by the station it ends at.
        return js("""return [...document.querySelectorAll('#legs tbody tr')].map(
                       tr => [tr.className, tr.title.split(':')[0],
                              ...[...tr.cells].slice(1).map(td => td.textContent),
                              tr.cells[0].textContent]);""")

    def expected_rows():
        told = subprocess.run([exe, "timetable", line, train, "--json"], check=True,
                              capture_output=True, text=True).stdout
        return [[leg["verdict"] if leg["verdict"] in ("kept", "tight") else "late",
                 f"{leg['from']} \u2192 {leg['to']}", clock(leg["due_s"]),
                 leg["modelled_s"], leg["slack_s"], leg["margin_s"], leg["verdict"]]
                for leg in json.loads(told)["legs"]]

    try:
        driver.get(serving.url)
        wait.until(lambda d: js("return document.body.dataset.picture") == "1")

        # The table beside the picture: every leg as the timetable command tells it.
        got = rows()
        if len(got) != 11:
            fail(f"{len(got)} legs in the table, not 11")
        if not agree(got, expected_rows()):
            fail(f"the table {got} is not the timetable command's {expected_rows()}")
        if any(r[0] != "kept" for r in got):
            fail(f"a leg of the built-in scenario is not kept: {got}")
        table = js("return document.getElementById('legs').getBoundingClientRect()")
        pane = js("return document.getElementById('picture').getBoundingClientRect()")
        if table["left"] < pane["right"] - 1:
            fail(f"the table is not beside the picture: {table} and {pane}")

        # The picture fits the pane's width and is scrolled, not shrunk: every text of it reads
        # at 11 px or more, and so does the table's.
        fit = js("""const p = document.getElementById('picture'), s = p.querySelector('svg');
                    const box = s.getBoundingClientRect();
                    const scale = box.width / s.viewBox.baseVal.width;
                    const sizes = [...s.querySelectorAll('text')].map(
                        t => parseFloat(getComputedStyle(t).fontSize) * scale);
                    return {width: box.width, pane: p.clientWidth, scrolls: p.scrollHeight > p.clientHeight,
                            page: document.documentElement.scrollWidth, window: innerWidth,
                            least: Math.min(...sizes), texts: sizes.length,
                            table: Math.min(...[...document.querySelectorAll('#legs td')].map(
                                td => parseFloat(getComputedStyle(td).fontSize)))};""")
        if abs(fit["width"] - fit["pane"]) > 1:
            fail(f"the picture is {fit['width']} px wide in a pane of {fit['pane']} px")
        if fit["page"] > fit["window"]:
            fail(f"the page is wider than the window: {fit['page']} px")
        if not fit["scrolls"]:
            fail("the picture is shrunk to the pane's height rather than scrolled")
        if fit["least"] < LEAST_TEXT or fit["table"] < LEAST_TEXT:
            fail(f"text as small as {fit['least']:.1f} px in the picture, {fit['table']} px in the table")
        shot("loaded")
        js("const p = document.getElementById('picture'); p.scrollTop = p.scrollHeight;")
        shot("diagram-scrolled")
        js("document.getElementById('picture').scrollTop = 0;")

        # A tight leg and a late one, marked in the table as the command tells them, with their
        # warnings listed.
        save_over(train, "   8,37, 0, CASTRELLE", "   8,35,32, CASTRELLE")
        save_over(train, "   8,32, 0, MORLENO", "   8,31, 0, MORLENO")
        wait.until(lambda d: [r[0] for r in rows()[:2]] == ["late", "tight"])
        if not agree(rows(), expected_rows()):
            fail(f"the table {rows()} is not the timetable command's {expected_rows()}")
        if any(r[0] != "kept" for r in rows()[2:]):
            fail(f"more legs marked than the two: {rows()}")
        problems = driver.find_element(By.ID, "problems").text
        if "[-Wtimetable]" not in problems or "[-Wtimetable-tight]" not in problems:
            fail(f"the late and tight warnings are not listed: {problems!r}")
        colours = js("""return [...document.querySelectorAll('#legs tbody tr')].slice(0, 3).map(
                          tr => getComputedStyle(tr).backgroundColor);""")
        if len(set(colours)) != 3:
            fail(f"late, tight and kept rows look alike: {colours}")
        shot("tight-and-late")

        # Broken sources: the table stays, the last good compile's, and says it is stale.
        save_over(train, "stazione,    6000,", "stazione,    abc,")
        wait.until(lambda d: d.find_element(By.ID, "legs-stale").is_displayed())
        if "stale" not in driver.find_element(By.ID, "legs").get_attribute("class"):
            fail("the table is not marked stale")
        if [r[0] for r in rows()[:2]] != ["late", "tight"]:
            fail(f"the stale table is not the last good one: {rows()}")
        shot("stale")

        # Mended, and the times as they were: kept again, not stale.
        save_over(train, "stazione,    abc,", "stazione,    6000,")
        save_over(train, "   8,35,32, CASTRELLE", "   8,37, 0, CASTRELLE")
        save_over(train, "   8,31, 0, MORLENO", "   8,32, 0, MORLENO")
        wait.until(lambda d: not d.find_element(By.ID, "legs-stale").is_displayed()
                   and all(r[0] == "kept" for r in rows()))
        if not agree(rows(), expected_rows()):
            fail(f"the table {rows()} is not the timetable command's once mended")
        shot("mended")
    finally:
        driver.quit()
        serving.stop()
        shutil.rmtree(author, ignore_errors=True)
    print(f"timetable page checks passed; screenshots in {shots}")


if __name__ == "__main__":
    main()
