#!/usr/bin/env python3
"""The engine's lunar dates, solar terms and sun times against independent references.

Usage: compare_sky.py PATH/TO/sky_table

- every day of 1901–2099: lunar month, day and leap flag against python3-lunardate;
- every solar term of 1901–2099: the day it begins on (China Standard Time) against the apparent solar
  longitude of python3-ephem at the midnights around it, and its instant within a minute;
- every new moon of 1901–2099 within a minute of python3-ephem's;
- sunrise and sunset of a few cities within a minute of python3-ephem's.

The only differences allowed are the ones listed below, each with its reason. Exits 77 (skipped) when the
references are not installed.
"""

import datetime
import math
import subprocess
import sys

try:
    import ephem
    import lunardate
except ImportError as missing:
    print(f"skipped: the Python module {missing.name} is not installed (Debian: python3-lunardate, python3-ephem)")
    sys.exit(77)

TERMS = "立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 小暑 大暑 立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至 小寒 大寒".split()
CHINA = datetime.timedelta(hours=8)
EPOCH = datetime.datetime(1970, 1, 1)
FIRST, LAST = 1901, 2099

# The new moons and solar terms of 1900–2100 that fall within one minute of midnight China time, as the
# engine reckons them. The day each one begins is the one the astronomy gives; a reference with another
# theory or another value of TT − UT may put it on the other side of midnight.
NEAR_MIDNIGHT = [
    ("term", "立夏", "1911-05-07 00:00:28"),
    ("term", "雨水", "1923-02-19 23:59:54"),
    ("term", "谷雨", "1950-04-20 23:59:13"),
    ("term", "冬至", "1951-12-23 00:00:08"),
    ("term", "大寒", "1979-01-20 23:59:59"),
    ("term", "小满", "2008-05-21 00:00:58"),
    ("term", "冬至", "2021-12-21 23:59:26"),
    ("newmoon", "", "2057-09-29 00:00:02"),
    ("term", "春分", "2084-03-19 23:59:05"),
    ("newmoon", "", "2097-08-07 23:59:45"),
]

# Runs of days on which python3-lunardate's table gives another lunar date, first and last day.
LUNARDATE_DIFFERENCES = {
    # Its table begins these months a day before the new moon (ephemeris and engine agree within seconds),
    # each time for a new moon in the first quarter hour after midnight China time: as if the day were
    # counted at Beijing's own meridian (UTC+7:46), which the calendar used before 1929.
    ("1914-11-17", "1914-12-16"): "new moon 1914-11-18 00:01:43",
    ("1916-02-03", "1916-03-03"): "new moon 1916-02-04 00:05:16",
    ("1920-11-10", "1920-12-09"): "new moon 1920-11-11 00:04:50",
    ("1933-07-22", "1933-08-20"): "new moon 1933-07-23 00:03:03",
    ("1978-09-02", "1978-10-01"): "new moon 1978-09-03 00:08:55",
    # Its table begins these months a day after a new moon that falls in the evening.
    ("1954-11-25", "1954-12-24"): "new moon 1954-11-25 20:30:31",
    ("1956-12-02", "1956-12-31"): "new moon 1956-12-02 16:12:25",
    # A new moon two seconds after midnight.
    ("2057-09-28", "2057-10-27"): "new moon 2057-09-29 00:00:02",
}

# Sunrise and sunset: the upper limb at the horizon with the standard refraction, as the engine
# reckons them (the centre at -0.833 degrees, no further refraction).
CITIES = [
    ("Beijing", 39.9042, 116.4074),
    ("London", 51.5074, -0.1278),
    ("New York", 40.7128, -74.0060),
    ("Sydney", -33.8688, 151.2093),
    ("Reykjavik", 64.1466, -21.9426),
]
SUN_YEARS = (2024, 2075)

failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


def run(table, *args):
    out = subprocess.run([table, *map(str, args)], check=True, capture_output=True, text=True).stdout
    return [line.split() for line in out.splitlines() if line]


def utc(seconds):
    return EPOCH + datetime.timedelta(seconds=seconds)


def ephem_longitude(when):
    d = ephem.Date(when)
    sun = ephem.Sun(d)
    return math.degrees(float(ephem.Ecliptic(ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=d)).lon))


def china_midnight(day):
    """The UTC instant at which a day begins in China Standard Time."""
    return datetime.datetime(day.year, day.month, day.day) - CHINA


def compare_lunar_dates(days):
    wrong = []
    for text, month, day, leap, _ in days:
        d = datetime.date.fromisoformat(text)
        ref = lunardate.LunarDate.fromSolarDate(d.year, d.month, d.day)
        if (ref.month, ref.day, bool(ref.isLeapMonth)) != (int(month), int(day), leap == "1"):
            wrong.append(d)
    runs = []
    for d in wrong:
        if runs and (d - runs[-1][1]).days == 1:
            runs[-1][1] = d
        else:
            runs.append([d, d])
    found = {(a.isoformat(), b.isoformat()) for a, b in runs}
    for run_ in sorted(found - LUNARDATE_DIFFERENCES.keys()):
        fail(f"lunar dates {run_[0]} to {run_[1]} differ from python3-lunardate")
    for run_ in sorted(LUNARDATE_DIFFERENCES.keys() - found):
        fail(f"the listed difference {run_[0]} to {run_[1]} is gone: update the list")
    print(f"lunar dates: {len(days)} days, {len(wrong)} differ from python3-lunardate, in the {len(runs)} listed runs")


def compare_solar_terms(days, instants):
    near = {(kind, name, when[:10]) for kind, name, when in NEAR_MIDNIGHT}
    by_year = {}
    for text, _, _, _, term in days:
        if term != "-1":
            d = datetime.date.fromisoformat(text)
            by_year.setdefault(d.year, []).append((int(term), d))
    for year in range(FIRST, LAST + 1):
        got = sorted(t for t, _ in by_year.get(year, []))
        if got != list(range(24)):
            fail(f"{year} does not have each of the 24 terms once: {got}")
    count = 0
    for year, terms in sorted(by_year.items()):
        for term, d in terms:
            count += 1
            target = (315 + 15 * term) % 360
            start = (ephem_longitude(china_midnight(d)) - target + 180) % 360 - 180
            end = (ephem_longitude(china_midnight(d + datetime.timedelta(days=1))) - target + 180) % 360 - 180
            if not (start < 0 <= end):
                text = f"{TERMS[term]} {year}: python3-ephem does not put it on the engine's day {d}"
                if ("term", TERMS[term], d.isoformat()) in near:
                    print(f"listed: {text}")
                else:
                    fail(text)
    worst = 0.0
    rate = 360 / 365.2422 / 86400  # degrees per second
    for kind, *rest in instants:
        if kind != "term":
            continue
        term, seconds = int(rest[0]), float(rest[1])
        if not FIRST <= utc(seconds).year <= LAST:
            continue
        off = (ephem_longitude(utc(seconds)) - (315 + 15 * term) % 360 + 180) % 360 - 180
        worst = max(worst, abs(off / rate))
        if abs(off / rate) > 60:
            fail(f"{TERMS[term]} at {utc(seconds)} UTC is {off / rate:.0f} s from python3-ephem's")
    print(f"solar terms: {count} terms checked; instants within {worst:.0f} s of python3-ephem's")


def compare_new_moons(instants):
    worst = 0.0
    for kind, *rest in instants:
        if kind != "newmoon":
            continue
        at = utc(float(rest[0]))
        if not FIRST <= at.year <= LAST:
            continue
        theirs = ephem.next_new_moon(ephem.Date(at - datetime.timedelta(days=2))).datetime()
        off = (at - theirs).total_seconds()
        worst = max(worst, abs(off))
        if abs(off) > 60:
            fail(f"new moon at {at} UTC is {off:.0f} s from python3-ephem's ({theirs})")
    print(f"new moons: within {worst:.0f} s of python3-ephem's")


def check_near_midnight(instants):
    found = []
    for kind, *rest in instants:
        seconds = float(rest[-1])
        local = (seconds + 8 * 3600) % 86400
        if min(local, 86400 - local) < 60:
            name = TERMS[int(rest[0])] if kind == "term" else ""
            found.append((kind, name, (utc(seconds) + CHINA + datetime.timedelta(seconds=0.5)).strftime("%Y-%m-%d %H:%M:%S")))
    print("within one minute of midnight China time, 1900–2100:")
    for kind, name, when in found:
        print(f"  {when} {name or kind}")
    if found != NEAR_MIDNIGHT:
        fail("the new moons and terms within a minute of midnight are not the listed ones")


def compare_sun(table):
    worst = 0.0
    for name, lat, lng in CITIES:
        observer = ephem.Observer()
        observer.lat, observer.lon = str(lat), str(lng)
        observer.elevation = 0
        observer.pressure = 0  # the refraction is in the horizon below
        observer.horizon = "-0:50"
        for year in SUN_YEARS:
            for text, rise, set_ in run(table, "sun", lat, lng, year, year)[::3]:
                day = datetime.datetime.fromisoformat(text)
                for minutes, find in ((rise, observer.next_rising), (set_, observer.next_setting)):
                    if minutes == "-":
                        continue
                    at = day + datetime.timedelta(minutes=float(minutes))
                    observer.date = ephem.Date(at - datetime.timedelta(hours=6))
                    try:
                        theirs = find(ephem.Sun(), use_center=True).datetime()
                    except (ephem.AlwaysUpError, ephem.NeverUpError):
                        fail(f"{name} {text}: the engine has a time the sun never reaches for python3-ephem")
                        continue
                    off = abs((at - theirs).total_seconds())
                    worst = max(worst, off)
                    if off > 60:
                        fail(f"{name} {text}: {at} UTC is {off:.0f} s from python3-ephem's {theirs}")
    print(f"sunrise and sunset: {len(CITIES)} cities, within {worst:.0f} s of python3-ephem's")


def main():
    table = sys.argv[1]
    days = run(table, "days", FIRST, LAST)
    instants = run(table, "instants", 1900, 2100)
    check_near_midnight(instants)
    compare_lunar_dates(days)
    compare_solar_terms(days, instants)
    compare_new_moons(instants)
    compare_sun(table)
    if failures:
        print(f"{len(failures)} difference(s) not listed")
        return 1
    print("no difference other than the listed ones")
    return 0


if __name__ == "__main__":
    sys.exit(main())
