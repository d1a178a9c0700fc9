#!/usr/bin/env python3
"""Writes the settings, language and rating pages and the advert pages
(content/prefabs/pages/setting.json, language.json, rateus.json, adverts.json) and rebuilds
the pause page's three switches as SliderSettings in content/prefabs/pause.json.

The pages share the pause page's look (cream card, blue ribbon, coloured pill buttons) on
the 1920x1080 reference canvas. Run from the repository root: python3 tools/pages/make_pages.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
PREFABS = os.path.join(ROOT, "content", "prefabs")
CENTRE = [0.5, 0.5]

LANGUAGES = ["ENGLISH", "VIETNAMESE", "KOREA", "CHINESE", "INDIA", "GERMAN", "HINDI", "ITALIAN", "JAPANESE"]


def rect(size, anchor=CENTRE, pivot=CENTRE):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size)}


def stretch(inset=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": list(inset)}


def node(name, components, children=None, position=None, active=None, comment=None):
    n = {}
    if comment:
        n["comment"] = comment
    n["name"] = name
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = list(position)
    n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite, **extra):
    c = {"type": "Image", "sprite": sprite}
    c.update(extra)
    return c


def label(text, term, size, box, color="#ffffff", align="MiddleCenter", position=(0, 0), name="Label", outline=False):
    t = {"type": "Text", "text": text, "fontSize": size, "bold": True, "alignment": align, "color": color,
         "autoSize": True, "maxFontSize": size, "minFontSize": max(18, size // 2), "wrap": False}
    if outline:
        t.update({"outline": 3, "outlineColor": "#1b2a44b3"})
    comps = [rect(box), t]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return node(name, comps, position=position)


def shortcut(roles):
    """What the desktop keys mean on a button: "Back" (Esc) and/or "Default" (Enter, Space)."""
    c = {"type": "KeyShortcut"}
    if "Back" in roles:
        c["back"] = True
    if "Default" in roles:
        c["default"] = True
    return c


def button(name, position, size, color, icon=None, text=None, term=None, roles=(), text_size=44, sprite="level/button"):
    comps = ([shortcut(roles)] if roles else [])
    comps = [rect(size)] + comps + [image(sprite, color=color), {"type": "Button", "pressedScale": 0.94},
                                    {"type": "AudioButton", "soundType": 0}]
    children = []
    w, h = size
    if icon:
        ix = -w / 2 + h * 0.55 if text else 0
        children.append(node("Icon", [rect([h * 0.56, h * 0.56]), image(icon, preserveAspect=True, raycastTarget=False)],
                             position=[ix, 4]))
    if text:
        lx = (h * 0.55) / 2 if icon else 0
        children.append(label(text, term, text_size, [w - (h * 1.1 if icon else 40), h * 0.7], position=[lx, 4]))
    return node(name, comps, children, position=position)


def close_button(position, roles=("Back",)):
    comps = [rect([120, 120])] + ([shortcut(roles)] if roles else []) + [
        image("level/icon_close", preserveAspect=True), {"type": "Button", "pressedScale": 0.9},
        {"type": "AudioButton", "soundType": 0}]
    return node("btn_Close", comps, position=position)


def switch(path):
    """An on/off switch: the slider runs its knob across the track; bgNote shows the off or on
    track. `path` is the switch's path inside its page."""
    return node("Switch", [
        rect([160, 80]),
        # An invisible picture that catches the presses of the whole switch.
        image("level/switch_off", color="#ffffff00"),
        {"type": "Slider", "value": 1, "handleRect": path + "/Area/Knob"},
        {"type": "SliderSetting", "slider": path, "bgNote": path + "/Looks"},
    ], [
        node("Looks", [stretch(), {"type": "DisplayObjects", "lstObj": [path + "/Looks/Off", path + "/Looks/On"]}], [
            node("Off", [stretch(), image("settings/track_off", raycastTarget=False)], active=False),
            node("On", [stretch(), image("settings/track_on", raycastTarget=False)]),
        ]),
        node("Area", [stretch([-80, 0])], [
            node("Knob", [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": CENTRE,
                           "sizeDelta": [62, 62]}, image("settings/knob", raycastTarget=False)]),
        ]),
    ], position=[250, 0])


def switch_row(name, y, icon, text, term, panel_path):
    path = panel_path + "/" + name + "/Switch"
    return node(name, [rect([720, 100])], [
        node("Icon", [rect([90, 90]), image(icon, preserveAspect=True, raycastTarget=False)], position=[-300, 0]),
        label(text, term, 52, [380, 90], color="#2f4a6e", align="MiddleLeft", position=[-40, 0]),
        switch(path),
    ], position=[0, y])


def backdrop(name, page_components, children, comment, active=False):
    return {"comment": comment, "name": name, "active": active,
            "components": [stretch(), {"type": "Image", "color": "#0b1224b8"}] + page_components,
            "children": children}


def fade(panel="Panel"):
    return {"type": "FadeInAnim", "canvasGroup": panel, "doAnimTime": 0.2, "useScaleAnim": True, "scaleObject": panel}


def title(text, term, y):
    return label(text, term, 66, [440, 100], position=[0, y], name="Title", outline=True)


# ---- the language page ----------------------------------------------------------------------

def language_page():
    views = []
    cells = []
    for i, lang in enumerate(LANGUAGES):
        col, row = i % 3, i // 3
        x, y = (col - 1) * 370, 200 - row * 150
        cell = "Panel/L%d" % i
        views.append(cell)
        cells.append(node("L%d" % i, [
            rect([340, 110]), image("level/button", color="#3d8bfd"), {"type": "Button", "pressedScale": 0.94},
            {"type": "AudioButton", "soundType": 0},
            {"type": "LanguageView", "comment": lang, "btnCur": cell, "language": i, "border": cell + "/Frame",
             "txt_Language": cell + "/Label"},
        ], [
            label(lang, None, 38, [300, 70], position=[0, 4]),
            node("Frame", [rect([360, 118]), image("settings/lang_frame", raycastTarget=False)], active=False),
        ], position=[x, y]))
    panel = node("Panel", [rect([1200, 760]), image("level/panel"), {"type": "CanvasGroup"}], [
        title("Language", "language", 310),
    ] + cells + [
        button("btn_Confirm", [0, -285], [340, 120], "#43c463", text="Confirm", term="confirm", roles=("Back", "Default")),
    ])
    return backdrop("LanguagePage", [fade(), {"type": "LanguagePage", "lstLangView": views, "btn_Confirm": "Panel/btn_Confirm",
                                              "fadeInAnim": "."}],
                    [panel],
                    "The language page: one button per language the game speaks (the name of each as the "
                    "localisation knows it); the one in use has a gold frame. Choosing one switches every text "
                    "on screen at once. Placed under the settings page and the pause page, authored hidden.")


# ---- the settings page ----------------------------------------------------------------------

def setting_page():
    rows = [switch_row("Music", 220, "level/icon_music", "Music", "music", "Panel"),
            switch_row("Sound", 110, "level/icon_sound", "Sound", "sound", "Panel"),
            switch_row("Vibration", 0, "level/icon_vibration", "Vibration", "vibration", "Panel")]
    buttons = [
        button("btn_Language", [-190, -130], [360, 120], "#43c463", "level/icon_language", "Language", "language", text_size=40),
        button("btn_RateUs", [190, -130], [360, 120], "#ff8a3d", "settings/icon_rate", "Rate us", "rate us", text_size=40),
        button("btn_FollowUs", [-190, -270], [360, 120], "#3d8bfd", "settings/icon_follow", "Follow us", "follow us", text_size=40),
        button("btn_Feedback", [190, -270], [360, 120], "#8a63d2", "settings/icon_mail", "Feedback", "feedback", text_size=40),
    ]
    panel = node("Panel", [rect([900, 860]), image("settings/panel_tall"), {"type": "CanvasGroup"}],
                 [title("Settings", "settings", 360), close_button([400, 370])] + rows + buttons)
    lang = dict(language_page())
    lang_node = {"name": "LanguagePage", "prefab": "pages/language"}
    page = backdrop("SettingPage", [fade(), {
        "type": "SettingCS", "sld_Music": "Panel/Music/Switch", "sld_Sound": "Panel/Sound/Switch",
        "sld_Vibration": "Panel/Vibration/Switch", "btn_Close": "Panel/btn_Close", "btn_Language": "Panel/btn_Language",
        "btn_RateUs": "Panel/btn_RateUs", "btn_FollowUs": "Panel/btn_FollowUs", "btn_Feedback": "Panel/btn_Feedback",
        "languagePage": "LanguagePage", "fadeInAnim": "."}],
        [panel, lang_node],
        "The settings page, opened by the home page's gear: music, sound and vibration switches (drag or tap; "
        "past the middle is on), the language page, the rating prompt, the maker's page and feedback by e-mail. "
        "The banner advert shows while it is open.")
    return page, lang


# ---- the rating prompt ----------------------------------------------------------------------

def rate_page():
    stars = []
    refs = []
    for i in range(5):
        path = "Panel/Stars/S%d" % i
        refs.append(path)
        stars.append(node("S%d" % i, [
            rect([130, 130]), image("settings/star_off", preserveAspect=True), {"type": "Button", "pressedScale": 0.9},
            {"type": "AudioButton", "soundType": 0},
            {"type": "RateUsStar", "index": i, "btn_Select": path, "bg_Active": path + "/On"},
        ], [node("On", [stretch(), image("settings/star_on", preserveAspect=True, raycastTarget=False)], active=False)],
            position=[(i - 2) * 150, 0]))
    panel = node("Panel", [rect([900, 760]), image("level/panel"), {"type": "CanvasGroup"}], [
        title("Rate us", "rate us", 310),
        close_button([400, 320]),
        node("Question", [rect([760, 140]), {"type": "Text", "text": "Do you enjoy Roll Quest?", "fontSize": 50, "bold": True,
                                             "alignment": "MiddleCenter", "color": "#2f4a6e", "autoSize": True,
                                             "maxFontSize": 50, "minFontSize": 24},
                          {"type": "LocalizedText", "term": "rate question"}], position=[0, 150]),
        node("Stars", [rect([760, 140])], stars, position=[0, -10]),
        button("btn_Rateus", [0, -230], [380, 125], "#43c463", text="Rate", term="rate", roles=("Default",)),
    ])
    return {"comment": "The rating prompt: five stars (choosing one lights it and those before it) and a submit "
                       "button. Five stars open the store page; fewer, or none, thank the player. Made by the page "
                       "registry on first use, authored hidden.",
            "name": "RateUsPage", "active": False,
            "components": [stretch(), {"type": "Image", "color": "#0b1224b8"},
                           {"type": "RateUsPage", "lstRateUsStart": refs, "btn_Rateus": "Panel/btn_Rateus",
                            "btn_Close": "Panel/btn_Close"}],
            "children": [panel]}


# ---- the pause page's switches ------------------------------------------------------------

def patch_pause():
    path = os.path.join(PREFABS, "pause.json")
    with open(path) as f:
        pause = json.load(f)
    panel = next(c for c in pause["children"] if c["name"] == "Panel")
    for row in panel["children"]:
        if row["name"] in ("Music", "Sound", "Vibration"):
            row["children"] = [c if c["name"] != "Switch" else switch("Panel/%s/Switch" % row["name"])
                               for c in row["children"]]
    for c in panel["children"]:
        if c["name"] == "btn_Close":
            c["components"] = [x for x in c["components"] if x["type"] != "KeyShortcut"]
            c["components"].insert(1, shortcut(("Back", "Default")))
    if not any(c.get("name") == "LanguagePage" for c in pause["children"]):
        pause["children"].append({"name": "LanguagePage", "prefab": "pages/language"})
    page = next(c for c in pause["components"] if c["type"] == "PausePage")
    page["languagePage"] = "LanguagePage"
    pause["comment"] = ("The level's pause page, to be placed on the level scene's canvas over the HUD and authored "
                        "hidden (the pause button shows it). The dim backdrop catches every press while it shows; "
                        "game time stands still until it hides. Its switches are SliderSettings (drag or tap; past "
                        "the middle is on); the language page opens over it.")
    write(path, pause)


# ---- the advert pages -----------------------------------------------------------------------

def corner(anchor, position, size):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(anchor),
            "sizeDelta": list(size)}, position


def badge():
    r, pos = corner([0, 1], [40, -40], [110, 60])
    return node("Badge", [r, image("ads/badge", preserveAspect=True, raycastTarget=False)], position=pos)


def countdown(position):
    r, pos = corner([1, 1], position, [130, 130])
    return node("Countdown", [r, image("ui/ring", color="#ffffff", raycastTarget=False),
                              {"type": "Text", "text": "3", "fontSize": 64, "bold": True, "alignment": "MiddleCenter",
                               "color": "#ffffff", "outline": 3, "outlineColor": "#1b2a44d9"}], position=pos)


def corner_close(position, roles):
    r, pos = corner([1, 1], position, [130, 130])
    comps = [r] + ([shortcut(roles)] if roles else []) + [
        image("level/icon_close", preserveAspect=True), {"type": "Button", "pressedScale": 0.9},
        {"type": "AudioButton", "soundType": 0}]
    return node("btn_Close", comps, position=pos)


def caption(text, term, y, size=44, color="#ffffff"):
    return node("Caption", [rect([1400, 80]), {"type": "Text", "text": text, "fontSize": size, "bold": True,
                                              "alignment": "MiddleCenter", "color": color, "autoSize": True,
                                              "maxFontSize": size, "minFontSize": 22, "wrap": False,
                                              "outline": 3, "outlineColor": "#1b2a44d9"},
                            {"type": "LocalizedText", "term": term}], position=[0, y])


def full_screen(name, colour, children, comment):
    return node(name, [stretch(), {"type": "Image", "color": colour}], children, active=False, comment=comment)


def ad_pages():
    interstitial = full_screen("Interstitial", "#05070df2", [
        node("Poster", [rect([1200, 760]), image("ads/house", preserveAspect=True, raycastTarget=False)], [
            node("Name", [rect([520, 130]), {"type": "Text", "text": "ROLL QUEST", "fontSize": 76, "bold": True,
                                             "alignment": "MiddleCenter", "color": "#ffffff", "autoSize": True,
                                             "maxFontSize": 76, "minFontSize": 30, "wrap": False}], position=[240, -75]),
        ], position=[0, 20]),
        badge(),
        caption("Advertisement", "advertisement", -430),
        countdown([-50, -50]),
        corner_close([-50, -50], ("Back", "Default")),
    ], "The house advert between levels: a countdown, then a close button.")
    video = full_screen("Video", "#05070df2", [
        node("Screen", [rect([1200, 680]), image("ads/video", preserveAspect=True, raycastTarget=False)], position=[0, 40]),
        node("Bar", [rect([1200, 26]), {"type": "Image", "color": "#ffffff40", "raycastTarget": False}], [
            node("Fill", [stretch(), {"type": "Image", "color": "#ffc83d", "imageType": "Filled", "fillMethod": "Horizontal",
                                      "fillAmount": 0, "raycastTarget": False}]),
        ], position=[0, -330]),
        badge(),
        node("Hint", [rect([1400, 80]), {"type": "Text", "text": "Watch to the end to get the reward", "fontSize": 44,
                                         "bold": True, "alignment": "MiddleCenter", "color": "#ffffff", "autoSize": True,
                                         "maxFontSize": 44, "minFontSize": 22, "wrap": False, "outline": 3,
                                         "outlineColor": "#1b2a44d9"},
                      {"type": "LocalizedText", "term": "watch to the end"}], position=[0, -410]),
        node("Earned", [rect([1400, 90]), {"type": "Text", "text": "Reward earned!", "fontSize": 56, "bold": True,
                                           "alignment": "MiddleCenter", "color": "#ffe066", "autoSize": True,
                                           "maxFontSize": 56, "minFontSize": 26, "wrap": False, "outline": 4,
                                           "outlineColor": "#1b2a44d9"},
                        {"type": "LocalizedText", "term": "reward earned"}], position=[0, -410], active=False),
        countdown([-50, -50]),
        corner_close([-200, -50], ("Back",)),
    ], "The rewarded video: it plays with a progress bar; closed before its end it earns nothing.")
    app_open = full_screen("AppOpen", "#1b2a44ff", [
        node("Poster", [rect([1000, 640]), image("ads/house", preserveAspect=True, raycastTarget=False)], position=[0, 30]),
        badge(),
        caption("Advertisement", "advertisement", -400),
        countdown([-50, -50]),
    ], "The app-open advert at start and on return: it closes by itself.")
    b_rect = {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [1200, 150]}
    banner = node("Banner", [b_rect, image("ads/banner", raycastTarget=False)], [
        node("Badge", [rect([90, 50], anchor=[0, 1], pivot=[0, 1]), image("ads/badge", preserveAspect=True, raycastTarget=False)],
             position=[170, -12]),
        node("Text", [rect([760, 100]), {"type": "Text", "text": "Roll Quest: 24 balls to collect!", "fontSize": 46, "bold": True,
                                         "alignment": "MiddleCenter", "color": "#ffffff", "autoSize": True,
                                         "maxFontSize": 46, "minFontSize": 22, "wrap": False},
                      {"type": "LocalizedText", "term": "banner text"}], position=[0, 0]),
    ], active=False, comment="The house banner along the bottom edge; it never takes a press.")
    consent_panel = node("Panel", [rect([1000, 760]), image("level/panel")], [
        title("Your privacy", "your privacy", 310),
        node("Icon", [rect([120, 120]), image("ads/consent", preserveAspect=True, raycastTarget=False)], position=[0, 170]),
        node("Body", [rect([820, 250]), {"type": "Text", "text": "We show adverts to keep Roll Quest free. May our advert partners use data from this device to choose them?",
                                         "fontSize": 40, "alignment": "MiddleCenter", "color": "#2f4a6e", "autoSize": True,
                                         "maxFontSize": 40, "minFontSize": 20},
                      {"type": "LocalizedText", "term": "consent text"}], position=[0, -10]),
        button("btn_Decline", [-210, -260], [360, 120], "#7b8594", text="Decline", term="decline", roles=("Back",)),
        button("btn_Accept", [210, -260], [360, 120], "#43c463", text="Accept", term="accept", roles=("Default",)),
    ])
    consent = full_screen("Consent", "#0b1224d0", [consent_panel], "The consent form: accept or decline.")
    refs = {"type": "AdPages", "interstitial": "Interstitial", "interstitialCountdown": "Interstitial/Countdown",
            "interstitialClose": "Interstitial/btn_Close", "video": "Video", "videoCountdown": "Video/Countdown",
            "videoFill": "Video/Bar/Fill", "videoClose": "Video/btn_Close", "videoEarned": "Video/Earned",
            "videoHint": "Video/Hint", "appOpen": "AppOpen", "appOpenCountdown": "AppOpen/Countdown",
            "banner": "Banner", "consent": "Consent", "consentAccept": "Consent/Panel/btn_Accept",
            "consentDecline": "Consent/Panel/btn_Decline"}
    return {"comment": "What the simulated advert network shows, over every other canvas (the scene switch's iris "
                       "included): the banner, the house interstitial, the rewarded video, the app-open advert and the "
                       "consent form. AdPages shows and fills them from the network's state.",
            "name": "AdPages", "components": [{"type": "Canvas", "sortingOrder": 1100}, {"type": "CanvasGroup"}, refs],
            "children": [banner, interstitial, video, app_open, consent]}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    setting, lang = setting_page()
    write(os.path.join(PREFABS, "pages", "setting.json"), setting)
    write(os.path.join(PREFABS, "pages", "language.json"), lang)
    write(os.path.join(PREFABS, "pages", "rateus.json"), rate_page())
    write(os.path.join(PREFABS, "pages", "adverts.json"), ad_pages())
    patch_pause()


if __name__ == "__main__":
    main()
