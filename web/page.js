// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's side of the toolkit (web/Page.cpp): the elements, the board's canvas, and
// the listeners, which only queue what happens for the program's pump to take.
var Dom = {
  queue: [],
  current: [0, 0, 0],
  wake: null,
  ended: false,
  controls: [],   // by Control's number: the element that holds the value or the lines
  boxes: [],      // the element placed on the form
  pressedOn: {},  // by key code: the element that had the focus when the key went down
  scale: 1,       // the design's size on the page, at most 1 CSS pixel to the design's pixel
  ratio: 1,       // the board's device pixels to the design's pixel, which the drawing scales by
  spaceOn: null,  // the option button already selected that a space went down on
  barSpace: 0,    // the browser's own vertical bar's width, known from the first fit on

  KIND_LABEL: 0, KIND_LIST: 1, KIND_CHECKBOX: 2, KIND_OPTION: 3, KIND_BUTTON: 4,
  KEY: 1, ACTIVATE: 2, POINTER: 3, SELECT: 4, REDRAW: 5, ARROW: 6,
  // The hit area of a control for a finger, in CSS pixels at 1 ×.
  FINGER: 24,

  post: function (event) {
    if (Dom.ended) return;
    Dom.queue.push(event);
    if (Dom.wake) { var wake = Dom.wake; Dom.wake = null; wake(); }
  },
  takeEvent: function () {
    var e = Dom.queue.shift();
    if (!e) return 0;
    Dom.current = e;
    return e[0];
  },
  nextEvent: function () {
    if (Dom.queue.length) return Promise.resolve();
    return new Promise(function (resolve) { Dom.wake = resolve; });
  },
  end: function () {
    Dom.ended = true;
    Dom.queue = [];
  },

  start: function (style, description, width, boardHeight) {
    var sheet = document.createElement("style");
    sheet.textContent = style;
    document.head.appendChild(sheet);
    var form = document.getElementById("form");
    Dom.form = form;
    // An application played by keys: a screen reader passes its keys to the page, as it
    // does to the desktop window, and reads each control and log line as it takes the
    // focus. Inside it, one bar of controls: some readers pass the keys for whatever is
    // inside such a bar from its first focus on, wherever the focus came from.
    form.setAttribute("role", "toolbar");
    form.parentElement.setAttribute("role", "application");
    var board = document.createElement("canvas");
    board.id = "board";
    board.setAttribute("role", "img");
    board.setAttribute("aria-description", description);
    board.tabIndex = -1;
    board.style.width = width + "px";
    board.style.height = boardHeight + "px";
    form.appendChild(board);
    Dom.board = board;
    Dom.context = board.getContext("2d", { alpha: false });
    Dom.corner = document.createElement("div");
    Dom.corner.className = "corner";
    Dom.corner.setAttribute("aria-hidden", "true");
    form.appendChild(Dom.corner);
    Dom.barProbe = Dom.nativeBarProbe();
    Dom.fitCanvas();
    Dom.listen();
  },
  // A box that tells how wide the browser's own vertical scroll bar is: 0 where its bars
  // lie over the view. Read in the layout that the first fit makes anyway (placeLists):
  // read at once, it laid the page out one time more before its first picture.
  nativeBarProbe: function () {
    var probe = document.createElement("div");
    probe.style.cssText = "position:absolute;visibility:hidden;width:100px;height:100px;overflow:scroll";
    document.body.appendChild(probe);
    return probe;
  },
  // Each list wider than its box by the browser's bar, which so lies outside the box.
  placeLists: function () {
    var probe = Dom.barProbe;
    if (!probe) return;
    Dom.barProbe = null;
    Dom.barSpace = probe.offsetWidth - probe.clientWidth;
    probe.remove();
    Dom.form.querySelectorAll(".list").forEach(function (list) { list.style.right = -Dom.barSpace + "px"; });
  },

  // The whole design in the window, centred, as large as the window holds but never
  // larger than the reader's zoom asks: at most one CSS pixel to the design's pixel, so
  // that the browser's zoom still enlarges it; from the layout viewport, which
  // pinch-zoom leaves alone, so that a pinch still magnifies it. Its corner stands on a
  // device pixel, so that the board stays at device pixels.
  fit: function () {
    var form = Dom.form, place = document.getElementById("place");
    var width = parseFloat(form.style.width) || 0, height = parseFloat(form.style.height) || 0;
    if (!width || !height) return;
    var root = document.documentElement, device = window.devicePixelRatio || 1;
    // The form's 1-pixel frame lies outside it, and the form starts on a device pixel.
    var first = Math.ceil(device) / device;
    var roomX = Math.floor((root.clientWidth - 1) * device) / device - first;
    var roomY = Math.floor((root.clientHeight - 1) * device) / device - first;
    Dom.placeLists(); // while the layout just made holds
    var scale = Math.max(0.05, Math.min(1, roomX / width, roomY / height));
    var snap = function (v) { return first + Math.max(0, Math.floor(v * device)) / device; };
    place.style.left = snap((roomX - width * scale) / 2) + "px";
    place.style.top = snap((roomY - height * scale) / 2) + "px";
    if (scale !== Dom.scale) {
      Dom.scale = scale;
      form.style.zoom = scale === 1 ? "" : String(scale);
    }
    Dom.refit();
  },

  pixelRatio: function () { return Dom.ratio; },
  // The canvas in device pixels, so that the board is as sharp at a projector's 1.5 × or
  // 2 ×, at any zoom and at any fit as the desktop's; drawn again where that changes.
  // Where the browser tells how many device pixels it gives the canvas, that many. The
  // drawing scales by the canvas's own pixels: a device-preview mode tells a ratio that
  // the canvas's device pixels do not have.
  fitCanvas: function (device) {
    var b = Dom.board, ratio = (window.devicePixelRatio || 1) * Dom.scale;
    var cssWidth = parseFloat(b.style.width), cssHeight = parseFloat(b.style.height);
    if (device) Dom.device = device;
    else if (Dom.device && Dom.device.scale !== Dom.scale) Dom.device = null; // told again soon
    var w = Dom.device ? Dom.device.inlineSize : Math.round(cssWidth * ratio);
    var h = Dom.device ? Dom.device.blockSize : Math.round(cssHeight * ratio);
    var drawn = Math.abs(w - cssWidth * ratio) <= 1 ? ratio : w / cssWidth;
    if (b.width === w && b.height === h && Dom.ratio === drawn) return false;
    b.width = w;
    b.height = h;
    Dom.ratio = drawn;
    return true;
  },
  refit: function () { if (Dom.fitCanvas()) Dom.post([Dom.REDRAW, 0, 0]); },
  // A zoom or a move to another screen changes the ratio; some browsers tell it by a
  // resize, some only by the media query.
  watchRatio: function () {
    var query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    var changed = function () {
      query.removeEventListener("change", changed);
      Dom.fit();
      Dom.watchRatio();
    };
    query.addEventListener("change", changed);
  },
  fill: function (x, y, w, h, colour) {
    Dom.context.fillStyle = colour;
    Dom.context.fillRect(x, y, w, h);
  },

  // The option buttons' group, where the first of them stands in the order. It is no
  // positioned box, so that the buttons inside keep their places on the form.
  startGroup: function (name) {
    var group = document.createElement("div");
    group.id = "diskCounts";
    group.setAttribute("role", "radiogroup");
    group.setAttribute("aria-label", name);
    Dom.form.appendChild(group);
    Dom.group = group;
  },

  createControl: function (id, name, kind, text, left, top, width, height, face, fontPixels, bold, colour,
                           visible, heading) {
    var box, control;
    if (kind === Dom.KIND_CHECKBOX || kind === Dom.KIND_OPTION) {
      box = document.createElement("label");
      box.className = "check";
      control = document.createElement("input");
      control.type = kind === Dom.KIND_OPTION ? "radio" : "checkbox";
      if (kind === Dom.KIND_OPTION) control.name = "disks";
      var caption = document.createElement("span");
      caption.textContent = text;
      box.append(control, caption);
      control.addEventListener("click", function () {
        control.spaceClicked = true;
        Dom.post([Dom.ACTIVATE, id, 1]);
      });
      control.addEventListener("change", function () { Dom.post([Dom.ACTIVATE, id, 0]); });
    } else if (kind === Dom.KIND_LIST) {
      box = document.createElement("div");
      box.className = "log";
      control = document.createElement("div");
      control.style.right = -Dom.barSpace + "px";
      box.appendChild(control);
      control.className = "list";
      control.tabIndex = 0;
      control.setAttribute("aria-labelledby", heading);
      control.selectedRow = -1;
      Dom.listenToList(id, control);
      Dom.showEmpty(control, true);
    } else if (kind === Dom.KIND_BUTTON) {
      box = control = document.createElement("button");
      control.textContent = text;
      control.addEventListener("click", function () { Dom.post([Dom.ACTIVATE, id, 1]); });
    } else {
      box = control = document.createElement("div");
      control.className = "label";
      control.textContent = text;
    }
    control.id = name;
    var s = box.style;
    s.left = left + "px";
    s.top = top + "px";
    s.width = width + "px";
    s.height = height + "px";
    s.fontFamily = '"' + face + '"';
    s.fontSize = fontPixels + "px";
    if (bold) s.fontWeight = "bold";
    if (colour) s.color = colour;
    box.hidden = !visible;
    box.classList.add("control");
    Dom.controls[id] = control;
    Dom.boxes[id] = box;
    var parent = kind === Dom.KIND_OPTION && Dom.group ? Dom.group : Dom.form;
    if (kind === Dom.KIND_CHECKBOX || kind === Dom.KIND_OPTION) Dom.fingerTarget(box, control, parent);
    parent.appendChild(box);
    if (kind === Dom.KIND_LIST) Dom.makeBar(control, box);
  },
  // A box smaller than a finger gets a label of its own round it, behind it, that
  // clicks the control as its caption does: the design's pixels stay as they are.
  fingerTarget: function (box, control, parent) {
    var w = parseFloat(box.style.width), h = parseFloat(box.style.height);
    if (w >= Dom.FINGER && h >= Dom.FINGER) return;
    var hit = document.createElement("label");
    hit.className = "hit";
    hit.htmlFor = control.id;
    hit.setAttribute("aria-hidden", "true");
    var s = hit.style, bw = Math.max(w, Dom.FINGER), bh = Math.max(h, Dom.FINGER);
    s.left = parseFloat(box.style.left) - (bw - w) / 2 + "px";
    s.top = parseFloat(box.style.top) - (bh - h) / 2 + "px";
    s.width = bw + "px";
    s.height = bh + "px";
    box.hit = hit;
    parent.appendChild(hit);
  },
  box: function (id) { return Dom.boxes[id]; },
  setVisible: function (id, visible) {
    var box = Dom.boxes[id];
    box.hidden = !visible;
    if (box.hit) box.hit.hidden = !visible;
    // An empty list's bar is hidden already, and asking would lay the page out.
    if (box.bar && Dom.controls[id].childElementCount) Dom.placeBar(Dom.controls[id]);
  },
  setText: function (id, text) {
    var c = Dom.controls[id];
    if (c.type === "checkbox" || c.type === "radio") c.nextSibling.textContent = text;
    else c.textContent = text;
  },
  // The window's caption: the tab's, and the application's name.
  setTitle: function (text) {
    document.title = text;
    Dom.form.parentElement.setAttribute("aria-label", text);
  },
  setFormSize: function (width, height) {
    Dom.form.style.width = width + "px";
    Dom.form.style.height = height + "px";
    if (!Dom.form.hidden) Dom.fit();
  },
  show: function (focus) {
    Dom.form.hidden = false;
    Dom.fit();
    Dom.placeLists(); // done by the fit unless it had no size to fit
    Dom.controls[focus].focus({ preventScroll: true });
    Dom.watchRatio();
    requestAnimationFrame(function () {
      document.documentElement.dataset.ready = "1";
      setTimeout(Dom.giveIcon);
    });
  },
  giveIcon: function () {
    var link = document.createElement("link");
    link.rel = "icon";
    link.href = Module.icon;
    document.head.appendChild(link);
  },
  focusedControl: function () {
    var at = document.activeElement;
    for (var i = 0; i < Dom.controls.length; ++i) if (Dom.controls[i] === at) return i;
    return -1;
  },
  // The same words twice are said twice: each announcement is a new line of the region,
  // and every other one ends in a zero-width space, since a screen reader may take the
  // same words arriving again for the same news and drop them.
  announce: function (words) {
    var region = document.getElementById("announcer");
    var line = document.createElement("div");
    Dom.told = !Dom.told;
    line.textContent = Dom.told ? words : words + Dom.TOLD_AGAIN;
    region.replaceChildren(line);
  },
  TOLD_AGAIN: "\u200b",

  // ---- the logs' own scroll bar ----
  // Over the log's right edge, taking none of the lines' width, as on the desktop: shown
  // where the lines leave that edge free, and elsewhere only while the pointer is on the
  // log or drags the bar, so that at rest every line reads to its end.
  makeBar: function (list, box) {
    var bar = document.createElement("div"), thumb = document.createElement("div");
    bar.className = "bar";
    bar.setAttribute("aria-hidden", "true");
    thumb.className = "thumb";
    bar.appendChild(thumb);
    box.appendChild(bar);
    box.bar = bar;
    list.bar = bar;
    list.thumb = thumb;
    bar.hidden = true;
    box.addEventListener("pointerenter", function () { list.pointerOn = true; Dom.placeBar(list); });
    box.addEventListener("pointerleave", function () { list.pointerOn = false; Dom.placeBar(list); });
    list.addEventListener("scroll", function () { Dom.placeBar(list); });
    bar.addEventListener("pointerdown", function (e) {
      if (e.button !== 0) return;
      e.preventDefault();
      bar.setPointerCapture(e.pointerId);
      var from = e.clientY, top = list.scrollTop, track = bar.getBoundingClientRect().height;
      list.dragging = true;
      var move = function (m) {
        list.scrollTop = top + (m.clientY - from) * list.scrollHeight / Math.max(1, track);
      };
      var up = function () {
        list.dragging = false;
        bar.removeEventListener("pointermove", move);
        bar.removeEventListener("pointerup", up);
        bar.removeEventListener("pointercancel", up);
        Dom.placeBar(list);
      };
      bar.addEventListener("pointermove", move);
      bar.addEventListener("pointerup", up);
      bar.addEventListener("pointercancel", up);
    });
  },
  placeBar: function (list) {
    var bar = list.bar, view = list.clientHeight, whole = list.scrollHeight;
    var edgeFree = Dom.widest(list) <= list.clientWidth - bar.offsetWidth;
    var due = whole > view && (edgeFree || list.pointerOn || list.dragging);
    bar.hidden = !due;
    if (!due) return;
    bar.style.bottom = list.offsetHeight - view + "px"; // above a sideways bar
    var length = Math.max(8, view * view / whole);
    list.thumb.style.height = length + "px";
    list.thumb.style.top = (view - length) * list.scrollTop / Math.max(1, whole - view) + "px";
  },
  // The widest line's width with its margin, each line measured once.
  widest: function (list) {
    var count = list.childElementCount;
    if (!list.measured || list.measured > count) { list.measured = 0; list.widestWidth = 0; }
    if (list.measured < count) {
      var range = document.createRange(), scale = Dom.boxScale();
      for (var line = list.children[list.measured]; line; line = line.nextElementSibling) {
        range.selectNodeContents(line);
        list.widestWidth = Math.max(list.widestWidth, range.getBoundingClientRect().width / scale + 1);
      }
      list.measured = count;
    }
    return list.widestWidth;
  },

  // ---- the logs: lines keep their leading blanks ----
  // While its last line is in view a list follows each new line; a reader who has
  // scrolled up is left there. Where it stands is read when it scrolls and once a frame,
  // never at each line, which would lay the page out again at every move.
  addItem: function (id, text) {
    var list = Dom.controls[id];
    var line = document.createElement("div");
    line.setAttribute("role", "option");
    line.setAttribute("aria-selected", "false");
    line.id = list.id + "-" + list.childElementCount;
    line.textContent = text;
    if (!list.childElementCount) Dom.showEmpty(list, false);
    list.appendChild(line);
    Dom.follow(list);
  },
  // An empty log is a group that calls itself a list, and a list box once it has a
  // line: a screen reader names a list box only by what it finds inside, and one reader
  // counts whatever stands in for the lines as a line; a group is named as it is.
  showEmpty: function (list, empty) {
    list.setAttribute("role", empty ? "group" : "listbox");
    if (empty) list.setAttribute("aria-roledescription", Dom.LIST);
    else list.removeAttribute("aria-roledescription");
  },
  LIST: "列表",
  follow: function (list) {
    if (list.followPending) return;
    list.followPending = true;
    requestAnimationFrame(function () {
      list.followPending = false;
      if (list.following) list.scrollTop = list.scrollHeight;
      list.scrolled = true;
      Dom.placeBar(list);
    });
  },
  clearItems: function (id) {
    var list = Dom.controls[id];
    list.replaceChildren();
    Dom.showEmpty(list, true);
    list.selectedRow = -1;
    list.removeAttribute("aria-activedescendant");
    list.following = true;
    // Only a list that has scrolled is put back: setting where it stands lays the page out
    // at once, which at start-up, before the first picture, costs milliseconds. An empty
    // list needs no bar of its own, which is known without laying it out either.
    if (list.scrolled) {
      list.scrollTop = 0;
      list.scrollLeft = 0;
      list.scrolled = false;
    }
    list.measured = 0;
    list.bar.hidden = true;
  },
  selectRow: function (id, row) {
    var list = Dom.controls[id], count = list.childElementCount;
    if (count === 0) return false;
    row = Math.max(0, Math.min(count - 1, row));
    var line = list.children[row];
    var rowTop = line.offsetTop, rowHeight = line.offsetHeight;
    if (rowTop < list.scrollTop) list.scrollTop = rowTop;
    else if (rowTop + rowHeight > list.scrollTop + list.clientHeight)
      list.scrollTop = rowTop + rowHeight - list.clientHeight;
    list.scrolled = true;
    if (row === list.selectedRow) return false;
    if (list.selectedRow >= 0) list.children[list.selectedRow].setAttribute("aria-selected", "false");
    line.setAttribute("aria-selected", "true");
    list.setAttribute("aria-activedescendant", line.id);
    list.selectedRow = row;
    return true;
  },
  listenToList: function (id, list) {
    list.following = true;
    list.addEventListener("scroll", function () {
      list.scrolled = true;
      if (!list.followPending) list.following = list.scrollTop + list.clientHeight >= list.scrollHeight - 1;
    });
    var select = function (row) { if (Dom.selectRow(id, row)) Dom.post([Dom.SELECT, id, list.selectedRow]); };
    list.addEventListener("mousedown", function (e) {
      var line = e.target.closest("[role=option]");
      if (line) select(Array.prototype.indexOf.call(list.children, line));
    });
    list.addEventListener("keydown", function (e) {
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      var rowHeight = list.firstElementChild ? list.firstElementChild.offsetHeight : 1;
      var page = Math.max(1, Math.floor(list.clientHeight / rowHeight));
      var row = list.selectedRow;
      var to = { ArrowUp: row - 1, ArrowDown: row + 1, PageUp: row - page, PageDown: row + page, Home: 0,
                 End: list.childElementCount - 1 }[e.key];
      if (to !== undefined) { e.preventDefault(); select(to); }
    });
    // Ctrl+C copies the selected line.
    list.addEventListener("copy", function (e) {
      if (list.selectedRow < 0) return;
      e.clipboardData.setData("text/plain", list.children[list.selectedRow].textContent);
      e.preventDefault();
    });
  },

  // The form made larger or smaller by its corner, with a finger too; the form stays
  // centred, so the corner moves half as far as the form grows.
  // Where the browser's own resize corner lies, the events may go to the form itself:
  // the corner is found by where the pointer is.
  inCorner: function (e) {
    var r = Dom.formBox(), size = Dom.FINGER * Dom.scale;
    return e.clientX >= r.right - size && e.clientX < r.right && e.clientY >= r.bottom - size && e.clientY < r.bottom;
  },
  // The form's box on the screen. Some engines tell the boxes inside a zoomed element
  // in its own pixels; the box round it, which holds just the form, has no zoom.
  formBox: function () { return document.getElementById("place").getBoundingClientRect(); },
  // The boxes' pixels inside the form to the design's.
  boxScale: function () { return Dom.form.getBoundingClientRect().width / Dom.form.offsetWidth; },
  listenToCorner: function () {
    var corner = Dom.corner;
    Dom.form.addEventListener("pointerdown", function (e) {
      if (e.button !== 0 || !Dom.inCorner(e)) return;
      e.preventDefault();
      corner.setPointerCapture(e.pointerId);
      var form = Dom.form, scale = Dom.scale, x = e.clientX, y = e.clientY;
      var width = parseFloat(form.style.width), height = parseFloat(form.style.height);
      var move = function (m) {
        var w = Math.max(Dom.FINGER, Math.round(width + 2 * (m.clientX - x) / scale));
        var h = Math.max(Dom.FINGER, Math.round(height + 2 * (m.clientY - y) / scale));
        Dom.setFormSize(w, h);
      };
      var up = function () {
        corner.removeEventListener("pointermove", move);
        corner.removeEventListener("pointerup", up);
        corner.removeEventListener("pointercancel", up);
      };
      corner.addEventListener("pointermove", move);
      corner.addEventListener("pointerup", up);
      corner.addEventListener("pointercancel", up);
    });
  },

  // ---- keys and pointer ----
  // What Tab reaches in the form, in its order: a group of option buttons by its selected one.
  tabStops: function () {
    var stops = Dom.form.querySelectorAll("input, button, .list");
    return Array.prototype.filter.call(stops, function (e) {
      if (e.disabled || !e.getClientRects().length) return false;
      return e.type !== "radio" || e.checked || !Dom.form.querySelector("input[name=" + e.name + "]:checked");
    });
  },
  // Tab goes round the form as round the desktop's window, and stays where it is while
  // nothing takes it (a demonstration greys everything): never out into the browser,
  // where the next space would press the browser's own buttons. True where it is kept.
  keepTab: function (at, back) {
    if (!Dom.form.contains(at)) return false;
    var stops = Dom.tabStops(), i = stops.indexOf(at), last = stops.length - 1;
    if (!stops.length) return true;
    if (i < 0 ? !back : back ? i > 0 : i < last) return false; // the browser's own move stays inside
    (back ? stops[last] : stops[0]).focus();
    return true;
  },
  listen: function () {
    // Seen first, wherever the focus is, and left to the focused element; a held key
    // belongs to the element that took its press, so where that press moved the focus
    // (the one that ends a demonstration gives it back to 自动演示) its repeats and its
    // release reach no other element.
    window.addEventListener("keydown", function (e) {
      var at = document.activeElement;
      if (!e.repeat) Dom.pressedOn[e.code] = at;
      else if (Dom.pressedOn[e.code] !== at) e.preventDefault();
      var plain = !e.ctrlKey && !e.altKey && !e.metaKey;
      if (e.key === "Tab" && plain && Dom.keepTab(at, e.shiftKey)) e.preventDefault();
      var typing = e.key.length <= 2 && plain;
      // Space scrolls nothing here: only a check box or a button of the page takes it.
      if (e.key === " " && !(at && (at.tagName === "INPUT" || at.tagName === "BUTTON"))) e.preventDefault();
      if (typing) {
        var code = e.key.codePointAt(0);
        if (String.fromCodePoint(code) === e.key) Dom.post([Dom.KEY, code, e.repeat ? 1 : 0]);
      }
      var radio = at && at.type === "radio" ? Dom.controls.indexOf(at) : -1;
      if (radio < 0) return;
      // The arrows on a disk-count button are the program's, which stops at the ends;
      // the browser's own would go round.
      var step = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 }[e.key];
      if (step && !e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        Dom.post([Dom.ARROW, radio, step]);
      }
      if (e.key === " " && !e.repeat) Dom.spaceOn = at.checked ? at : null;
    }, true);
    window.addEventListener("keyup", function (e) {
      if (e.code in Dom.pressedOn && Dom.pressedOn[e.code] !== document.activeElement) e.preventDefault();
      delete Dom.pressedOn[e.code];
      // A space on the option button already selected clicks it, as on the desktop;
      // where the browser raises no click for it, the page does.
      var on = Dom.spaceOn;
      Dom.spaceOn = null;
      if (e.key !== " " || !on || on !== document.activeElement || e.defaultPrevented) return;
      on.spaceClicked = false;
      setTimeout(function () {
        if (!on.spaceClicked && !on.disabled) Dom.post([Dom.ACTIVATE, Dom.controls.indexOf(on), 1]);
      }, 0);
    }, true);
    // A click or tap on the form itself, or on a label, as on the desktop's window, where
    // it leaves the focus where it was; the resize corner is no click on the form.
    var onControl = function (e) { return e.target.closest("label, .list, button, .bar"); };
    Dom.form.addEventListener("pointerdown", function (e) {
      if (e.button !== 0 || onControl(e) || Dom.inCorner(e)) return;
      var corner = Dom.formBox();
      Dom.post([Dom.POINTER, (e.clientX - corner.left) / Dom.scale, (e.clientY - corner.top) / Dom.scale]);
    });
    Dom.form.addEventListener("mousedown", function (e) { if (!onControl(e) || Dom.inCorner(e)) e.preventDefault(); });
    Dom.listenToCorner();
    // What focus would scroll into view stays where the design puts it, out of view below
    // the form's edge until the form is made taller, as on the desktop.
    Dom.form.addEventListener("scroll", function () { Dom.form.scrollTop = 0; Dom.form.scrollLeft = 0; });
    window.addEventListener("resize", function () { Dom.fit(); });
    window.addEventListener("scroll", function () { window.scrollTo(0, 0); });
    if (typeof ResizeObserver === "function") {
      try {
        new ResizeObserver(function (entries) {
          var size = entries[0].devicePixelContentBoxSize;
          if (!size || !size[0]) return;
          var told = { inlineSize: size[0].inlineSize, blockSize: size[0].blockSize, scale: Dom.scale };
          if (Dom.fitCanvas(told)) Dom.post([Dom.REDRAW, 0, 0]);
        }).observe(Dom.board, { box: "device-pixel-content-box" });
      } catch (e) { /* the box is unknown here: the ratio rounds */ }
    }
  },
};
// The WebAssembly comes inside the page as base64 (web/inline-program), decoded here before
// the runtime looks for it: natively where the browser can, which costs next to nothing.
if (typeof Module.wasmBinary === "string") {
  Module.wasmBinary = typeof Uint8Array.fromBase64 === "function" ? Uint8Array.fromBase64(Module.wasmBinary)
    : Uint8Array.from(atob(Module.wasmBinary), function (c) { return c.charCodeAt(0); });
}
// Compiled and started at once, while the document is still loading: the form is shown and
// its first control focused before the browser reports the page loaded. A screen reader
// that finds a loaded page with nothing focused reads it as a document, and the pupil's
// first keys go to its own commands.
Module.instantiateWasm = function (imports, done) {
  var module = new WebAssembly.Module(Module.wasmBinary);
  var instance = new WebAssembly.Instance(module, imports);
  return done(instance, module) || instance.exports;
};
