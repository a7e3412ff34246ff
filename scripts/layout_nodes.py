# Node builders shared by the layout generators: rect transforms, images, texts, references.
import json

INK = [0.118, 0.102, 0.18, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.86, 0.35, 1]
SOFT = [0.8, 0.78, 0.9, 1]
DIM = [0.62, 0.6, 0.74, 1]

def rt(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax if amax else amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}

def stretch(inset=(0, 0, 0, 0)):  # left, right, top, bottom
    l, r, t, b = inset
    return rt((0, 0), (1, 1), (0.5, 0.5), ((l - r) / 2, (b - t) / 2), (-(l + r), -(t + b)))

def img(sprite=None, color=WHITE, ray=False, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": ray}
    if sprite: c["sprite"] = sprite
    c.update(kw)
    return c

def text(t, size=32, color=WHITE, align="MiddleCenter", bold=False, wrap=False, fit=None):
    """fit: the smallest font size a label that can grow may shrink to, so it never overflows."""
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "bold": bold,
         "wrap": wrap, "raycastTarget": False}
    if fit: c.update({"bestFit": True, "minFontSize": fit})
    return c

def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    if not active: n["active"] = False
    return n

def ref(path):
    return {"$ref": path}

def label(name, t, pos, size, fsize=32, color=WHITE, align="MiddleLeft", bold=False, wrap=False,
          amin=(0, 0.5), pivot=(0, 0.5), active=True, fit=None):
    return node(name, [rt(amin, amin, pivot, pos, size), text(t, fsize, color, align, bold, wrap, fit)],
                active=active)

def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
