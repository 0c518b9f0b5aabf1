#!/usr/bin/env python3
"""Draws the client's pictures at build time.

Icons come from the system's free icon theme (its symbolic SVG icons,
recoloured); flags and the logo are drawn here as SVG. Every SVG is turned into
a PNG with rsvg-convert. Nothing drawn elsewhere is committed.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

THEME_BLUE = "#087CB5"
DARK = "#13283B"

# Output name -> (theme icon, colour, size, on a rounded tile of this colour)
THEME_ICONS = {
    "images/common-icons/operation-delete.png": ("actions/edit-delete-symbolic.svg", DARK, 16, None),
    "images/common-icons/operation-delete-white.png": ("actions/edit-delete-symbolic.svg", "#ffffff", 16, None),
    "images/common-icons/operation-accept.png": ("actions/object-select-symbolic.svg", DARK, 16, None),
    "images/common-icons/operation-accept-white.png": ("actions/object-select-symbolic.svg", "#ffffff", 16, None),
    "images/sqlite.png": ("devices/drive-harddisk-symbolic.svg", DARK, 80, None),
    "images/postgre.png": ("places/network-server-symbolic.svg", DARK, 80, None),
    "images/appicon.png": ("status/security-high-symbolic.svg", "#ffffff", 128, THEME_BLUE),
}

FLAGS = ["hu", "us", "en", "pl", "cz"]

# Menu pictures: white line pictograms. A main menu has an opaque ("_w") and a
# dimmed ("_d") picture; a page a white one and an orange highlighted one.
HIGHLIGHT = "#F7A600"
MAIN_MENU_ICONS = {
    "100": "legacy/preferences-desktop-display-symbolic.svg",
    "200": "categories/preferences-system-symbolic.svg",
    "300": "legacy/system-users-symbolic.svg",
    "400": "status/channel-secure-symbolic.svg",
    "500": "status/security-high-symbolic.svg",
    "600": "mimetypes/x-office-calendar-symbolic.svg",
    "700": "mimetypes/application-x-addon-symbolic.svg",
    "800": "status/network-transmit-symbolic.svg",
    "900": "legacy/help-browser-symbolic.svg",
}
# Page picture (without ".png") -> (highlighted picture, theme icon)
PAGE_ICONS = {
    "01_monitor/101": (None, "legacy/preferences-desktop-display-symbolic.svg"),
    "01_monitor/102": (None, "status/alarm-symbolic.svg"),
    "01_monitor/103": (None, "actions/mark-location-symbolic.svg"),
    "01_monitor/104": (None, "actions/view-list-bullet-symbolic.svg"),
    "01_monitor/105": (None, "actions/find-location-symbolic.svg"),
    "01_monitor/106": (None, "devices/camera-web-symbolic.svg"),
    "01_monitor/107": (None, "devices/auth-smartcard-symbolic.svg"),
    "01_monitor/truck_activity": ("01_monitor/truck_activity_hover", "categories/emoji-travel-symbolic.svg"),
    "02_settings/201": (None, "categories/preferences-system-symbolic.svg"),
    "02_settings/202": (None, "devices/computer-symbolic.svg"),
    "02_settings/203": (None, "status/dialog-warning-symbolic.svg"),
    "02_settings/204": (None, "devices/camera-video-symbolic.svg"),
    "02_settings/205": (None, "status/avatar-default-symbolic.svg"),
    "02_settings/206": (None, "devices/drive-harddisk-symbolic.svg"),
    "02_settings/207": (None, "actions/document-save-symbolic.svg"),
    "02_settings/208": (None, "categories/emoji-travel-symbolic.svg"),
    "02_settings/209": (None, "places/network-workgroup-symbolic.svg"),
    "03_users/301": (None, "legacy/system-users-symbolic.svg"),
    "03_users/302": (None, "actions/contact-new-symbolic.svg"),
    "03_users/303": (None, "devices/auth-smartcard-symbolic.svg"),
    "03_users/304": (None, "categories/emoji-activities-symbolic.svg"),
    "03_users/305": (None, "mimetypes/application-certificate-symbolic.svg"),
    "04_access_control/401": (None, "places/network-workgroup-symbolic.svg"),
    "04_access_control/402": (None, "actions/view-grid-symbolic.svg"),
    "04_access_control/403": (None, "legacy/preferences-system-time-symbolic.svg"),
    "04_access_control/404": (None, "status/changes-allow-symbolic.svg"),
    "04_access_control/405": (None, "actions/mark-location-symbolic.svg"),
    "04_access_control/406": (None, "actions/document-properties-symbolic.svg"),
    "04_access_control/407": (None, "status/changes-prevent-symbolic.svg"),
    "05_advanced_control/501": (None, "actions/view-refresh-symbolic.svg"),
    "05_advanced_control/502": (None, "status/channel-secure-symbolic.svg"),
    "05_advanced_control/503": (None, "emotes/face-smile-symbolic.svg"),
    "05_advanced_control/504": (None, "devices/auth-smartcard-symbolic.svg"),
    "05_advanced_control/505": (None, "categories/applications-games-symbolic.svg"),
    "05_advanced_control/506": (None, "actions/find-location-symbolic.svg"),
    "06_attendance/601": (None, "mimetypes/x-office-calendar-symbolic.svg"),
    "06_attendance/602": (None, "actions/format-text-bold-symbolic.svg"),
    "06_attendance/603": (None, "legacy/preferences-system-time-symbolic.svg"),
    "06_attendance/604": (None, "mimetypes/x-office-spreadsheet-symbolic.svg"),
    "06_attendance/605": (None, "devices/input-dialpad-symbolic.svg"),
    "06_attendance/606": (None, "legacy/web-browser-symbolic.svg"),
    "07_additional/702": (None, "legacy/system-software-install-symbolic.svg"),
    "07_additional/704": (None, "status/mail-unread-symbolic.svg"),
    "08_upload/801": (None, "status/network-transmit-symbolic.svg"),
    "08_upload/802": (None, "actions/document-open-recent-symbolic.svg"),
    "09_help/901": (None, "legacy/help-contents-symbolic.svg"),
    "09_help/902": (None, "actions/help-about-symbolic.svg"),
    "09_help/903": (None, "mimetypes/video-x-generic-symbolic.svg"),
}
# Pictures of the side and top bars.
PANEL_ICONS = {
    "back": "actions/go-previous-symbolic.svg",
    "search": "actions/system-search-symbolic.svg",
    "evacuation": "actions/system-log-out-symbolic.svg",
    "disaster": "status/dialog-warning-symbolic.svg",
    "operator": "status/avatar-default-symbolic.svg",
    "company": "places/network-workgroup-symbolic.svg",
    "logout": "actions/system-shutdown-symbolic.svg",
}


def menu_pictures():
    """Output name -> (theme icon, colour, opacity, size)."""
    pictures = {}
    for number, icon in MAIN_MENU_ICONS.items():
        pictures["images/menu_icons/%s_w.png" % number] = (icon, "#ffffff", 1.0, 48)
        pictures["images/menu_icons/%s_d.png" % number] = (icon, "#ffffff", 0.55, 48)
    for name, (highlighted, icon) in PAGE_ICONS.items():
        pictures["images/menu_icons/%s.png" % name] = (icon, "#ffffff", 1.0, 40)
        pictures["images/menu_icons/%s.png" % (highlighted or name + "_s")] = (icon, HIGHLIGHT, 1.0, 40)
    for name, icon in PANEL_ICONS.items():
        pictures["images/panel/%s.png" % name] = (icon, "#ffffff", 1.0, 32)
    return pictures


OUTPUTS = sorted(list(THEME_ICONS) + list(menu_pictures())
                 + ["images/login_logo.png", "images/panel/logo.png"]
                 + ["images/language_flags/%s.png" % code for code in FLAGS])


def symbolic_body(theme_dir, icon, colour):
    """The drawing of a 16x16 symbolic icon, recoloured, without its <svg>."""
    path = os.path.join(theme_dir, "scalable", icon)
    with open(path, encoding="utf-8") as handle:
        text = handle.read()
    match = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S)
    if not match:
        raise SystemExit("not an SVG icon: " + path)
    body = match.group(1)
    body = re.sub(r'fill="#[0-9a-fA-F]{3,8}"', 'fill="%s"' % colour, body)
    body = re.sub(r"fill:#[0-9a-fA-F]{3,8}", "fill:%s" % colour, body)
    return body


def icon_svg(theme_dir, icon, colour, size, tile, opacity=1.0):
    body = symbolic_body(theme_dir, icon, colour)
    if opacity < 1.0:
        body = '<g opacity="%.2f">%s</g>' % (opacity, body)
    if tile:
        # The symbol covers the middle 60 % of a rounded tile.
        inner = 16 / 0.6
        offset = (inner - 16) / 2
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" '
                'viewBox="0 0 {i} {i}"><rect width="{i}" height="{i}" rx="{r}" fill="{t}"/>'
                '<g transform="translate({o} {o})">{b}</g></svg>').format(
                    s=size, i=inner, r=inner / 6, t=tile, o=offset, b=body)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" '
            'viewBox="0 0 16 16">{b}</svg>').format(s=size, b=body)


def flag_svg(code):
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">'
    if code == "hu":
        body = ('<rect width="40" height="20" fill="#436F4D"/>'
                '<rect width="40" height="13.34" fill="#FFFFFF"/>'
                '<rect width="40" height="6.67" fill="#CD2A3E"/>')
    elif code == "pl":
        body = ('<rect width="40" height="20" fill="#DC143C"/>'
                '<rect width="40" height="10" fill="#FFFFFF"/>')
    elif code == "cz":
        body = ('<rect width="40" height="20" fill="#D7141A"/>'
                '<rect width="40" height="10" fill="#FFFFFF"/>'
                '<path d="M0 0 L20 10 L0 20 Z" fill="#11457E"/>')
    elif code == "us":
        stripes = "".join('<rect y="%.4f" width="40" height="%.4f" fill="#B22234"/>'
                          % (i * 20 / 13, 20 / 13) for i in range(0, 13, 2))
        stars = "".join('<circle cx="%.2f" cy="%.2f" r="0.55" fill="#FFFFFF"/>'
                        % (1.6 + col * 3.2, 1.4 + row * 2.5)
                        for row in range(4) for col in range(5))
        body = ('<rect width="40" height="20" fill="#FFFFFF"/>' + stripes
                + '<rect width="16" height="%.4f" fill="#3C3B6E"/>' % (7 * 20 / 13) + stars)
    elif code == "en":
        body = ('<rect width="40" height="20" fill="#012169"/>'
                '<path d="M0 0 L40 20 M40 0 L0 20" stroke="#FFFFFF" stroke-width="4"/>'
                '<path d="M0 0 L40 20 M40 0 L0 20" stroke="#C8102E" stroke-width="1.4"/>'
                '<path d="M20 0 V20 M0 10 H40" stroke="#FFFFFF" stroke-width="6"/>'
                '<path d="M20 0 V20 M0 10 H40" stroke="#C8102E" stroke-width="3.4"/>')
    else:
        raise SystemExit("unknown flag " + code)
    return head + body + "</svg>"


def logo_svg(theme_dir, second="#689DF4"):
    shield = symbolic_body(theme_dir, "status/security-high-symbolic.svg", "#ffffff")
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="260" height="50" viewBox="0 0 260 50">'
            '<g transform="translate(4 7) scale(2.25)">' + shield + '</g>'
            '<text x="52" y="33" font-family="Open Sans, DejaVu Sans, sans-serif" '
            'font-size="24" font-weight="bold" fill="#FFFFFF">ZAZURE</text>'
            '<text x="162" y="33" font-family="Open Sans, DejaVu Sans, sans-serif" '
            'font-size="24" fill="%s">PLENA</text></svg>' % second)


def render(rsvg, svg_text, out_path):
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as tmp:
        tmp.write(svg_text)
        name = tmp.name
    try:
        subprocess.run([rsvg, "--format=png", "--output", out_path, name], check=True)
    finally:
        os.unlink(name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--theme", default="/usr/share/icons/Adwaita")
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--out", help="folder that receives the images/ tree")
    parser.add_argument("--list", action="store_true", help="print the outputs and stop")
    args = parser.parse_args()
    if args.list:
        print(";".join(OUTPUTS))
        return 0
    if not args.out:
        parser.error("--out is required")
    for name, (icon, colour, size, tile) in THEME_ICONS.items():
        render(args.rsvg, icon_svg(args.theme, icon, colour, size, tile),
               os.path.join(args.out, name))
    for name, (icon, colour, opacity, size) in menu_pictures().items():
        render(args.rsvg, icon_svg(args.theme, icon, colour, size, None, opacity),
               os.path.join(args.out, name))
    for code in FLAGS:
        render(args.rsvg, flag_svg(code),
               os.path.join(args.out, "images/language_flags/%s.png" % code))
    render(args.rsvg, logo_svg(args.theme), os.path.join(args.out, "images/login_logo.png"))
    # On the header colour the second word needs a lighter tone.
    render(args.rsvg, logo_svg(args.theme, "#BFE6F7"), os.path.join(args.out, "images/panel/logo.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
