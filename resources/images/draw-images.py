#!/usr/bin/env python3
"""Draws the program's pictures as SVG (svg/) and renders them to PNG (png/, icons/).

The command pictures are drawn separately for 16 and 24 pixels on whole-pixel coordinates,
so that edges and lines stay sharp at the size they are shown. The rendered files are
committed: the build embeds them and needs neither this script nor its tools.

Needs rsvg-convert (Debian package librsvg2-bin) and convert (imagemagick).
Run it from anywhere: python3 resources/images/draw-images.py
"""

import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
SVG = HERE / "svg"
PNG = HERE / "png"
ICONS = HERE.parent / "icons" / "hicolor"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)

BLUE = "#2f6fc6"
BLUE_DARK = "#1b4a8c"
BLUE_LIGHT = "#6ea6ee"
RED = "#d7362b"
RED_DARK = "#9e1f17"
GREY = "#8b8f94"
GREY_DARK = "#5f6368"
AMBER = "#e8890c"
AMBER_DARK = "#a35c05"
GREEN = "#8dc321"
GREEN_DARK = "#5b8a12"
LAND = "#45a83a"


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" shape-rendering="geometricPrecision">\n{body}</svg>\n')


def rect(x, y, w, h, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" {extra}/>\n'


# A list page: blue sheet, dark outline, white text lines. With a badge the lines stop short
# of the badge's corner.
def page(size, badge):
    if size == 16:
        body = rect(2.5, 0.5, 11, 15, BLUE, f'stroke="{BLUE_DARK}" stroke-width="1" rx="1"')
        lines = [(4, 3, 8), (4, 5, 8), (4, 7, 6), (4, 9, 8), (4, 11, 5), (4, 13, 7)]
        height = 1
    else:
        body = rect(3.5, 0.5, 17, 23, BLUE, f'stroke="{BLUE_DARK}" stroke-width="1" rx="1.5"')
        lines = [(6, 4, 12), (6, 7, 12), (6, 10, 9), (6, 13, 12), (6, 16, 7), (6, 19, 9)]
        height = 2
    for x, y, w in lines:
        if badge and y + height > (8 if size == 16 else 11):
            w = min(w, 3 if size == 16 else 4)
        body += rect(x, y, w, height, "#ffffff")
    return body


# A round badge at the lower right corner with a white ring that parts it from the page.
def badge(size, fill, outline, mark):
    if size == 16:
        cx = cy = 11.5
        r = 4.5
    else:
        cx = cy = 17
        r = 6.5
    body = f'<circle cx="{cx}" cy="{cy}" r="{r + 0.5}" fill="#ffffff"/>\n'
    body += f'<circle cx="{cx}" cy="{cy}" r="{r - 0.5}" fill="{fill}" stroke="{outline}" stroke-width="1"/>\n'
    if mark == "cross":
        d, w = (2, 1.6) if size == 16 else (3, 2.2)
        body += (f'<path d="M{cx - d},{cy - d} L{cx + d},{cy + d} M{cx + d},{cy - d} L{cx - d},{cy + d}" '
                 f'stroke="#ffffff" stroke-width="{w}" stroke-linecap="round"/>\n')
    elif mark == "bars":
        if size == 16:
            body += rect(9, 9.5, 5, 1.5, "#ffffff") + rect(9, 12, 5, 1.5, "#ffffff")
        else:
            body += rect(13, 14, 8, 2, "#ffffff") + rect(13, 18, 8, 2, "#ffffff")
    elif mark == "pair":
        # Two cards, the copy a step behind the original: a group of the same address.
        if size == 16:
            body += rect(10.5, 8.5, 3, 3, "none", 'stroke="#ffffff" stroke-width="1"') + rect(9, 11, 3, 3, "#ffffff")
        else:
            body += rect(15.5, 12.5, 5, 5, "none", 'stroke="#ffffff" stroke-width="1.5"') + rect(13, 16, 5, 5, "#ffffff")
    return body


def diskette(size):
    if size == 16:
        body = (f'<path d="M1.5,1.5 H12 L14.5,4 V14.5 H1.5 Z" fill="{BLUE}" stroke="{BLUE_DARK}" '
                f'stroke-width="1" stroke-linejoin="round"/>\n')
        body += rect(4, 2, 7, 5, "#dfe8f5") + rect(8, 3, 2, 3, BLUE_DARK)
        body += rect(3, 9, 10, 5, "#ffffff") + rect(4, 10, 8, 1, BLUE_LIGHT) + rect(4, 12, 8, 1, BLUE_LIGHT)
    else:
        body = (f'<path d="M2.5,2.5 H18 L21.5,6 V21.5 H2.5 Z" fill="{BLUE}" stroke="{BLUE_DARK}" '
                f'stroke-width="1" stroke-linejoin="round"/>\n')
        body += rect(6, 3, 11, 7, "#dfe8f5") + rect(13, 4, 3, 5, BLUE_DARK)
        body += rect(5, 13, 14, 8, "#ffffff") + rect(7, 15, 10, 1, BLUE_LIGHT) + rect(7, 18, 10, 1, BLUE_LIGHT)
    return body


def folder(size):
    if size == 16:
        back = "M1.5,2.5 H6 L7.5,4 H13.5 V13.5 H1.5 Z"
        front = "M1.5,13.5 L3,6.5 H15.5 L13.5,13.5 Z"
    else:
        back = "M2.5,4.5 H9 L11,6.5 H20.5 V20.5 H2.5 Z"
        front = "M2.5,20.5 L5,10.5 H23.5 L20.5,20.5 Z"
    return (f'<path d="{back}" fill="{BLUE_DARK}" stroke="{BLUE_DARK}" stroke-width="1" stroke-linejoin="round"/>\n'
            f'<path d="{front}" fill="{BLUE_LIGHT}" stroke="{BLUE_DARK}" stroke-width="1" stroke-linejoin="round"/>\n')


def globe(size):
    c = size / 2
    r = c - 1
    s = size / 16
    land = (f'<g transform="scale({s})" fill="{LAND}">'
            '<path d="M3,4.5 C4.5,3 7,2.6 8,3.6 C8.6,4.4 7.4,5 7.6,6 C7.9,7.2 6.6,7.6 6.2,8.8 '
            'C5.9,9.8 6.6,11 5.8,11.6 C4.8,11.4 4.4,10 3.6,9.2 C2.6,8.2 2,6 3,4.5 Z"/>'
            '<path d="M10,5 C11.4,4.4 13,5.4 13.4,7 C13.6,8.6 12.4,9 12,10.4 C11.6,11.8 10.2,12.8 9.6,12 '
            'C9.2,11 10.2,9.8 9.6,8.8 C9,7.8 9,5.6 10,5 Z"/></g>\n')
    body = f'<defs><clipPath id="disc"><circle cx="{c}" cy="{c}" r="{r}"/></clipPath></defs>\n'
    body += f'<circle cx="{c}" cy="{c}" r="{r}" fill="{BLUE}"/>\n'
    body += f'<g clip-path="url(#disc)">{land}'
    body += (f'<ellipse cx="{c}" cy="{c}" rx="{r * 0.45}" ry="{r}" fill="none" stroke="#ffffff" '
             f'stroke-opacity="0.45" stroke-width="{0.8 * s}"/>\n'
             f'<path d="M0,{c} H{size}" stroke="#ffffff" stroke-opacity="0.45" stroke-width="{0.8 * s}"/>\n</g>\n')
    body += f'<circle cx="{c}" cy="{c}" r="{r - 0.5}" fill="none" stroke="{BLUE_DARK}" stroke-width="1"/>\n'
    return body


# The product's mark on a 96-unit grid: a green envelope with a white check mark in a dark
# green disc at its lower right.
def envelope(background):
    body = rect(0, 0, 96, 96, "#ffffff", 'rx="12"') if background else ""
    body += rect(6, 18, 78, 56, GREEN, f'rx="7" stroke="{GREEN_DARK}" stroke-width="4"')
    body += (f'<path d="M10,24 L45,52 L80,24" fill="none" stroke="{GREEN_DARK}" stroke-width="5" '
             'stroke-linejoin="round" stroke-linecap="round"/>\n')
    body += f'<circle cx="70" cy="68" r="22" fill="#ffffff"/>\n'
    body += f'<circle cx="70" cy="68" r="18" fill="{GREEN_DARK}"/>\n'
    body += ('<path d="M60,68 L67,75 L81,60" fill="none" stroke="#ffffff" stroke-width="7" '
             'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return f'<g transform="scale(SCALE)">{body}</g>'


def maker_logo():
    body = rect(0, 0, 121, 32, "#ffffff")
    body += rect(3, 4, 24, 24, BLUE, 'rx="5"')
    body += f'<circle cx="15" cy="15.5" r="6.5" fill="none" stroke="#ffffff" stroke-width="3"/>\n'
    body += '<path d="M17,18 L22.5,23.5" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n'
    body += (f'<text x="32" y="22" font-family="DejaVu Sans" font-weight="bold" font-size="15" '
             f'fill="{BLUE_DARK}">quenwick</text>\n')
    return svg(121, 32, body)


def pictures():
    views = {"showall": None, "showbads": (RED, RED_DARK, "cross"),
             "showduplicates": (RED, RED_DARK, "bars"), "showneedvalidate": (GREY, GREY_DARK, None),
             "showgroups": (AMBER, AMBER_DARK, "pair")}
    for name, mark in views.items():
        for size in (16, 24):
            body = page(size, mark is not None)
            if mark:
                body += badge(size, *mark)
            yield f"{name}{size}x{size}", svg(size, size, body)
    for name, draw in (("savelist", diskette), ("loadlist", folder), ("uploadpage", globe)):
        for size in (16, 24):
            yield f"{name}{size}x{size}", svg(size, size, draw(size))
    for size in (32, 96):
        yield f"validator{size}x{size}", svg(size, size, envelope(True).replace("SCALE", str(size / 96)))


def render(source, target):
    subprocess.run(["rsvg-convert", "-o", str(target), str(source)], check=True)


def main():
    for folder_path in (SVG, PNG):
        folder_path.mkdir(exist_ok=True)
    for name, text in pictures():
        (SVG / f"{name}.svg").write_text(text)
        render(SVG / f"{name}.svg", PNG / f"{name}.png")

    # The maker's logo is a plain colour picture without transparency.
    (SVG / "quenwick121x32.svg").write_text(maker_logo())
    render(SVG / "quenwick121x32.svg", PNG / "quenwick121x32.rgba.png")
    subprocess.run(["convert", str(PNG / "quenwick121x32.rgba.png"), "-background", "white",
                    "-alpha", "remove", "-alpha", "off", "-strip", "PNG24:" + str(PNG / "quenwick121x32.png")],
                   check=True)
    (PNG / "quenwick121x32.rgba.png").unlink()

    # The program icon: the product's mark on a transparent ground, in the hicolor sizes.
    (SVG / "corvanel.svg").write_text(svg(96, 96, envelope(False).replace("SCALE", "1")))
    for size in ICON_SIZES:
        target = ICONS / f"{size}x{size}" / "apps"
        target.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        str(target / "corvanel.png"), str(SVG / "corvanel.svg")], check=True)


if __name__ == "__main__":
    main()
