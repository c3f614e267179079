// The page's input for the app: one primary pointer (mouse, pen or finger) on the canvas,
// the back key (Escape, Backspace, and the browser's or Android's back gesture through the
// History API, one entry kept ahead of the page), the menu key, and other keys by name. The
// module reads the names (KeyboardEvent.key) through the host layer's table.

const Phase = { Down: 0, Move: 1, Up: 2, Leave: 3 };

export class Input {
  // `app.pointer(phase, x, y)` takes device pixels of the canvas; `app.key(name)` a key.
  constructor(canvas, app) {
    this.canvas = canvas;
    this.app = app;
    this.pointerId = null;
    const at = (e) => {
      const box = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
      return [(e.clientX - box.left) * dpr, (e.clientY - box.top) * dpr];
    };
    canvas.addEventListener('pointerdown', (e) => {
      if (!e.isPrimary || e.button !== 0 || this.pointerId !== null) return;
      this.pointerId = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      app.pointer(Phase.Down, ...at(e));
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
      if (!e.isPrimary) return;
      app.pointer(Phase.Move, ...at(e));
    });
    canvas.addEventListener('pointerup', (e) => {
      if (e.pointerId !== this.pointerId) return;
      this.pointerId = null;
      app.pointer(Phase.Up, ...at(e));
      // A lifted finger hovers nowhere.
      if (e.pointerType === 'touch') app.pointer(Phase.Leave, ...at(e));
    });
    canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerId !== this.pointerId) return;
      this.pointerId = null;
      app.pointer(Phase.Leave, ...at(e));
    });
    canvas.addEventListener('pointerleave', (e) => {
      if (e.isPrimary && this.pointerId === null) app.pointer(Phase.Leave, ...at(e));
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    window.addEventListener('keydown', (e) => {
      if (e.repeat || e.ctrlKey || e.metaKey || e.altKey) return;  // a held key is one press
      if (app.key(e.key === ' ' ? 'Space' : e.key)) e.preventDefault();  // the app's back or menu key, not the browser's
    });
    // One history entry ahead of the page: the back gesture pops it, which is the back
    // key's press, and it is pushed again so the next gesture is one too.
    history.replaceState({ huruf: 'page' }, '');
    history.pushState({ huruf: 'ahead' }, '');
    window.addEventListener('popstate', () => {
      if (this.leaving) return;
      history.pushState({ huruf: 'ahead' }, '');
      app.key('GoBack');
    });
  }

  // The app quit: the page goes back past its own entries, leaving it.
  leave() {
    this.leaving = true;
    history.go(history.state?.huruf === 'ahead' ? -2 : -1);
  }
}
