// The page of `qlhost --ui`: draws the host's user interface from the model
// the host describes (/api/snapshot, polled) and sends every action as a
// qlhost command line (/api/command). Every text from the host is put in as
// text, never as markup.
'use strict';

const token = new URLSearchParams(location.search).get('token') || '';
const seen = { event: 0, menu: 0, panel: '', dialogs: '', menus: '', documents: '', question: 0 };
let mouse = { x: 100, y: 100 };
let busy = false;

function el(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined && text !== null) e.textContent = String(text);
  return e;
}

async function api(path, body) {
  const init = { method: body === undefined ? 'GET' : 'POST', headers: { 'X-QL-Token': token }, cache: 'no-store' };
  if (body !== undefined) init.body = body;
  const res = await fetch(path, init);
  return res.ok ? res.json() : Promise.reject(new Error(res.status + ' ' + await res.text()));
}

// One word of a command line: quoted when it holds a blank, a quote, a
// backslash or a '#', or is empty.
function quote(word) {
  word = String(word);
  if (/^[^\s"\\#]+$/.test(word)) return word;
  return '"' + word.replace(/[\\"]/g, (c) => '\\' + c) + '"';
}

function line(...words) { return words.map(quote).join(' '); }

async function run(commandLine) {
  try {
    await api('/api/command', commandLine);
  } catch (e) {
    toast('error', String(e.message || e));
  }
  poll();
}

function toast(kind, text) {
  const t = el('div', 'toast ' + kind, text);
  document.getElementById('toasts').append(t);
  setTimeout(() => t.remove(), 8000);
}

function place(node, frame) {
  node.style.left = frame[0] + 'px';
  node.style.top = frame[1] + 'px';
  node.style.width = (frame[2] - frame[0]) + 'px';
  node.style.height = (frame[3] - frame[1]) + 'px';
}

// The widgets of a listing (depth first, frames in the parent's
// coordinates) as nested elements. `act(widget, what, value)` answers the
// command line of a user's action on a widget, or null when it has none.
function drawWidgets(widgets, act, rows) {
  const stack = [];
  let top = null;
  widgets.forEach((w) => {
    const node = el('div', 'w kind-' + w.kind);
    if (w.role) node.dataset.role = w.role;
    node.dataset.kind = w.kind;
    place(node, w.frame);
    if (!w.visible) node.classList.add('hidden-frame');
    if (!w.enabled) node.classList.add('disabled');
    fill(node, w, act, rows);
    while (stack.length && stack[stack.length - 1].depth >= w.depth) stack.pop();
    if (stack.length) stack[stack.length - 1].node.append(node);
    else { top = node; node.style.position = 'relative'; node.style.left = '0'; node.style.top = '0'; }
    stack.push({ depth: w.depth, node });
  });
  return top || el('div');
}

function fill(node, w, act, rows) {
  const command = (what, value) => act(w, what, value);
  const disabled = !w.enabled || command('probe') === null;
  switch (w.kind) {
    case 'button': {
      const b = el('button', '', w.text);
      b.type = 'button';
      b.disabled = !w.enabled;
      if (w.tip) b.title = w.tip;
      b.addEventListener('click', () => { const c = command('press'); if (c) run(c); });
      node.append(b);
      break;
    }
    case 'radio':
    case 'checkbox': {
      const label = el('label');
      const box = el('input');
      box.type = w.kind === 'radio' ? 'radio' : 'checkbox';
      box.checked = !!w.selected;
      box.disabled = disabled;
      box.addEventListener('click', (e) => { e.preventDefault(); const c = command('press'); if (c) run(c); });
      label.append(box, el('span', '', w.text));
      node.append(label);
      break;
    }
    case 'statictext':
      node.textContent = w.text || '';
      break;
    case 'group':
      if (w.text) node.append(el('span', 'legend', w.text));
      break;
    case 'textbox':
    case 'passwordbox': {
      const input = el('input');
      input.type = w.kind === 'passwordbox' ? 'password' : 'text';
      if (w.masked) input.placeholder = w.text ? '********' : '';
      else input.value = w.text || '';
      input.disabled = disabled;
      input.addEventListener('change', () => { const c = command('set', input.value); if (c) run(c); });
      node.append(input);
      break;
    }
    case 'dropdown': {
      const select = el('select');
      (w.items || []).forEach((text, i) => {
        const o = el('option', '', text);
        o.value = String(i);
        select.append(o);
      });
      select.selectedIndex = w.selectedItem;
      select.disabled = disabled;
      select.addEventListener('change', () => { const c = command('choose', select.value); if (c) run(c); });
      node.append(select);
      break;
    }
    case 'progressbar': {
      const f = el('div', 'fill');
      f.style.width = Math.max(0, Math.min(100, Number(w.value) || 0)) + '%';
      node.append(f);
      node.title = Math.round(Number(w.value) || 0) + '%';
      break;
    }
    case 'treeview':
      if (rows) drawRows(node, rows);
      break;
    case 'icon':
      node.append(el('span', 'icon'));
      break;
    default:
      if (w.text) node.append(el('span', 'text', w.text));
  }
}

function drawRows(node, rows) {
  rows.forEach((r, i) => {
    const row = el('div', 'row' + (r.selected ? ' selected' : ''));
    row.dataset.row = String(i);
    row.style.paddingLeft = (4 + 14 * Math.max(0, r.depth - 1)) + 'px';
    const expander = el('span', 'expander', r.expander ? (r.expanded ? '▾' : '▸') : '');
    if (r.expander)
      expander.addEventListener('click', (e) => {
        e.stopPropagation();
        run(line('panel', r.expanded ? 'collapse' : 'expand', 'row=' + i));
      });
    const icon = el('span', 'icon' + (r.expander ? '' : ' i-doc'));
    icon.title = 'icon ' + r.icon;
    row.append(expander, icon, el('span', 'name', r.name));
    row.addEventListener('click', () => run(line('panel', 'select', 'row=' + i)));
    row.addEventListener('contextmenu', (e) => {
      e.preventDefault();
      mouse = { x: e.clientX, y: e.clientY };
      run(line('panel', 'rightclick', 'row=' + i));
    });
    node.append(row);
  });
}

function panelAct(w, what) {
  if (what === 'probe') return w.kind === 'button' || w.kind === 'checkbox' || w.kind === 'radio' ? '' : null;
  if (what === 'press') return line('panel', 'press', 'id=' + w.id);
  return null;
}

function dialogAct(front) {
  return (w, what, value) => {
    if (!front || !w.role) return null;
    if (what === 'probe') return '';
    if (what === 'press') {
      if (w.role === 'ok') return 'dialog ok';
      if (w.role === 'cancel') return 'dialog cancel';
      return line('dialog', 'press', w.role);
    }
    if (what === 'set') return line('dialog', 'set', w.role, value);
    if (what === 'choose') return line('dialog', 'choose', w.role, value);
    return null;
  };
}

// Whether a part of the model differs from the one last drawn (and notes it
// as drawn). A part drawn in `host` waits while a text box in it is being
// typed in, so that a redraw does not take the text from under the user; a
// radio button or check box that keeps the focus after a click does not hold
// the redraw that shows its new state.
function changed(part, value, host) {
  const key = JSON.stringify(value);
  if (key === seen[part]) return false;
  const typing = document.activeElement && document.activeElement.matches('input[type=text], input[type=password]');
  if (host && typing && host.contains(document.activeElement)) return false;
  seen[part] = key;
  return true;
}

function drawPanel(panel) {
  const host = document.getElementById('panel');
  if (!changed('panel', panel, host)) return;
  const toggle = document.getElementById('panel-toggle');
  toggle.textContent = panel.shown ? 'Hide' : 'Show';
  toggle.onclick = () => run(panel.shown ? 'panel close' : 'panel open');
  host.replaceChildren();
  if (panel.shown && panel.widgets) host.append(drawWidgets(panel.widgets, panelAct, panel.rows || []));
}

function drawDialogs(dialogs) {
  const host = document.getElementById('dialogs');
  if (!changed('dialogs', dialogs, host)) return;
  host.replaceChildren();
  dialogs.forEach((d, i) => {
    const front = i === dialogs.length - 1;
    const box = el('div', 'dialog' + (front ? ' front' : ' behind'));
    box.dataset.title = d.title;
    box.style.left = (330 + 24 * i) + 'px';
    box.style.top = (40 + 24 * i) + 'px';
    const body = el('div', 'body');
    body.style.width = (d.frame[2] - d.frame[0]) + 'px';
    body.style.height = (d.frame[3] - d.frame[1]) + 'px';
    body.append(drawWidgets(d.widgets, dialogAct(front)));
    box.append(el('div', 'title', d.title), body);
    host.append(box);
  });
}

function drawMenu(menu) {
  const box = document.getElementById('menu');
  if (!menu || menu.count <= seen.menu) return;
  seen.menu = menu.count;
  box.replaceChildren();
  menu.items.forEach((item, i) => {
    if (item.separator) { box.append(el('div', 'sep')); return; }
    const entry = el('div', 'item' + (item.enabled ? '' : ' disabled'), (item.checked ? '✓ ' : '') + item.name);
    if (item.enabled)
      entry.addEventListener('click', () => { box.hidden = true; run(line('menu', 'choose', String(i))); });
    box.append(entry);
  });
  box.style.left = mouse.x + 'px';
  box.style.top = mouse.y + 'px';
  box.hidden = false;
}

// A menu's title: "Main:&Edit:Preferences" is "Edit › Preferences" in the
// application's menu bar.
function menuTitle(path) {
  return path.replace(/^Main:/, '').replace(/&/g, '').split(':').join(' › ');
}

// A menu of plug-in actions: a title button that opens the list of its items.
function drawMenuOf(menu, title) {
  const box = el('div', 'menu');
  box.dataset.path = menu.path;
  const head = el('button', 'menu-title', title);
  head.type = 'button';
  const list = el('div', 'menu-items');
  list.hidden = true;
  head.addEventListener('click', (e) => {
    e.stopPropagation();
    const open = list.hidden;
    closeMenus();
    list.hidden = !open;
  });
  menu.items.forEach((a) => {
    const b = el('button', 'item', (a.checked ? '✓ ' : '') + a.name);
    b.type = 'button';
    b.disabled = !a.enabled;
    b.addEventListener('click', () => { list.hidden = true; run(line('menu', 'run', 'offset=' + a.offset)); });
    list.append(b);
  });
  box.append(head, list);
  return box;
}

function closeMenus() {
  document.querySelectorAll('.menu-items').forEach((l) => { l.hidden = true; });
}

// The application's menus in the bar, the panel's own menu beside the panel's title.
function drawMenus(menus) {
  if (!changed('menus', menus)) return;
  const open = [...document.querySelectorAll('.menu')].filter((m) => !m.querySelector('.menu-items').hidden)
    .map((m) => m.dataset.path);
  const nav = document.getElementById('actions');
  const panelMenu = document.getElementById('panel-menu');
  nav.replaceChildren();
  panelMenu.replaceChildren();
  menus.forEach((m) => {
    const box = m.panel ? drawMenuOf(m, '☰') : drawMenuOf(m, menuTitle(m.path));
    if (open.includes(m.path)) box.querySelector('.menu-items').hidden = false;
    (m.panel ? panelMenu : nav).append(box);
  });
}

function drawDocuments(documents) {
  if (!changed('documents', documents)) return;
  const list = document.getElementById('documents');
  list.replaceChildren();
  documents.forEach((d) => {
    const item = el('li', d.front ? 'front' : '',
      d.name + (d.modified ? ' •' : '') + ' (' + d.pages + ' p.)' + (d.file ? ' ' + d.file : ''));
    item.addEventListener('click', () => run(line('doc', 'front', d.name)));
    list.append(item);
  });
}

function drawQuestion(q) {
  const layer = document.getElementById('question-layer');
  if (!q) { layer.hidden = true; seen.question = 0; return; }
  if (q.id === seen.question) return;
  seen.question = q.id;
  document.getElementById('question-text').textContent = q.text;
  const buttons = document.getElementById('question-buttons');
  buttons.replaceChildren();
  q.buttons.forEach((text, i) => {
    if (!text) return;
    const b = el('button', i + 1 === q.default ? 'default' : '', text);
    b.type = 'button';
    b.addEventListener('click', async () => {
      layer.hidden = true;
      try { await api('/api/answer', q.id + ' ' + (i + 1)); } catch (e) { toast('error', String(e.message || e)); }
      poll();
    });
    buttons.append(b);
  });
  layer.hidden = false;
  const d = buttons.querySelector('.default');
  if (d) d.focus();
}

function addEvents(events) {
  const list = document.getElementById('events');
  events.forEach((e) => {
    list.append(el('li', e.type, e.text));
    if (e.type === 'alert') toast(e.kind === 'error' ? 'error' : 'info', e.text);
  });
  while (list.childElementCount > 1000) list.firstElementChild.remove();
  if (events.length) list.scrollTop = list.scrollHeight;
}

async function poll() {
  if (busy) return;
  busy = true;
  try {
    const s = await api('/api/snapshot?since=' + seen.event);
    seen.event = s.lastEvent;
    document.getElementById('clock').textContent = s.clock ? s.clock.text + (s.clock.virtual ? ' (virtual)' : '') : '';
    drawPanel(s.panel);
    drawDialogs(s.dialogs);
    drawMenus(s.menus);
    drawDocuments(s.documents);
    drawMenu(s.menu);
    drawQuestion(s.question);
    addEvents(s.events);
    document.body.dataset.ready = 'yes';
  } catch (e) {
    document.body.dataset.ready = 'no';
  } finally {
    busy = false;
  }
}

function docAction(what) {
  const arg = document.getElementById('doc-arg').value.trim();
  if (what === 'new') run(line('doc', 'new', arg || 'Untitled'));
  else if (what === 'open' && arg) run(line('doc', 'open', arg));
  else if (what === 'place' && arg) run(line('doc', 'place', arg));
  else if (what === 'save') run(arg ? line('doc', 'save', arg) : 'doc save');
  else if (what === 'close') run('doc close');
  else toast('error', 'Type a file first.');
}

function setUp() {
  document.getElementById('quit').addEventListener('click', () => api('/api/quit', '').catch(() => {}));
  document.querySelectorAll('[data-doc]').forEach((b) => b.addEventListener('click', () => docAction(b.dataset.doc)));
  document.getElementById('command').addEventListener('submit', (e) => {
    e.preventDefault();
    const input = document.getElementById('command-line');
    if (input.value.trim()) run(input.value);
    input.value = '';
  });
  document.addEventListener('mousemove', (e) => { mouse = { x: e.clientX, y: e.clientY }; });
  document.addEventListener('click', (e) => {
    const menu = document.getElementById('menu');
    if (!menu.contains(e.target)) menu.hidden = true;
    if (!e.target.closest('.menu')) closeMenus();
  });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') { document.getElementById('menu').hidden = true; closeMenus(); }
  });
  const layout = document.getElementById('layout');
  let down = null;
  layout.addEventListener('mousedown', (e) => { down = { x: e.clientX, y: e.clientY }; layout.focus(); });
  layout.addEventListener('mouseup', (e) => {
    if (!down) return;
    const moved = Math.abs(e.clientX - down.x) + Math.abs(e.clientY - down.y) > 4;
    down = null;
    run(moved ? 'layout drag' : 'layout click');
  });
  layout.addEventListener('keydown', (e) => { e.preventDefault(); run('layout key'); });
  layout.addEventListener('wheel', (e) => { e.preventDefault(); run('layout wheel'); }, { passive: false });
  poll();
  setInterval(poll, 200);
}

document.addEventListener('DOMContentLoaded', setUp);
