// The keys a phone types with: its own on-screen keyboard, and a row of the
// keys that keyboard lacks.
//
// A phone shows its keyboard only while an editable element has the focus,
// so the page keeps one (#typing) for it: a tap on the screen or on the
// keyboard button focuses it. What a phone's keyboard types arrives mostly
// not as a keydown per character (phones send key code 229, "Unidentified")
// but as beforeinput and input events that insert text into that element;
// this turns the text back into key presses. Plain insertions and deletions
// are taken from beforeinput and kept out of the element. Text the keyboard
// composes (a predicted word, an accented letter) cannot be held back, so it
// goes into the element and is followed: each change is sent as the
// Backspaces and characters that turn the text sent so far into the new
// text, and the element is emptied once the composition ends.
//
// The row's keys (Tab, Shift-Tab, Enter, Backspace, Delete, the arrows,
// Home, End, Escape) leave the focus where it is, so the phone's keyboard
// stays open while they are used.
'use strict';

const VimoSoftKeys = (() => {
  // Edits that stand for one key.
  const EditKeys = {
    insertLineBreak: 'Enter',
    insertParagraph: 'Enter',
    deleteContentBackward: 'Backspace',
    deleteWordBackward: 'Backspace',
    deleteContentForward: 'Delete',
    deleteWordForward: 'Delete',
  };

  // Characters that stand for a key of their own; the text between them
  // goes over as text.
  const CharacterKeys = { '\n': 'Enter', '\t': 'Tab', '\b': 'Backspace' };

  // input: the editable element; row: the element holding the row's
  // buttons (data-key: the KeyboardEvent key, data-shift="1" for Shift);
  // keyboardButton: the button that opens the keyboard; send(key, code,
  // shift): hands one key press to the program; type(text): hands it text
  // typed without keys.
  function attach({ input, row, keyboardButton, send, type }) {
    let composing = false;
    let sent = '';  // the element's text that has gone over as keys

    function sendText(text) {
      for (const part of text.replace(/\r\n?/g, '\n').split(/([\n\t\b])/)) {
        const named = CharacterKeys[part];
        if (named) {
          send(named, named, false);
        } else if (part) {
          type(part);
        }
      }
    }

    // Sends what turns the text sent so far into the element's text.
    function follow() {
      const before = [...sent];
      const now = [...input.value];
      let same = 0;
      while (same < before.length && same < now.length && before[same] === now[same]) same += 1;
      for (let i = same; i < before.length; i++) send('Backspace', 'Backspace', false);
      sendText(now.slice(same).join(''));
      sent = input.value;
      if (!composing) {
        input.value = '';
        sent = '';
      }
    }

    input.addEventListener('compositionstart', () => {
      composing = true;
    });
    input.addEventListener('compositionend', () => {
      composing = false;
      follow();
    });
    input.addEventListener('input', follow);
    input.addEventListener('beforeinput', (e) => {
      if (composing || e.isComposing) return;
      const key = EditKeys[e.inputType];
      if (key) {
        send(key, key, false);
        e.preventDefault();
      } else if (e.inputType === 'insertText' && e.data) {
        sendText(e.data);
        e.preventDefault();
      }
    });

    // Opens the phone's keyboard. Focusing the element again after a blur
    // brings the keyboard back when the user has put it away (the button);
    // a tap on the screen leaves a keyboard that is already open alone, so
    // that it does not close and open again on every tap.
    function open({ again = true } = {}) {
      if (document.activeElement === input && !again) return;
      input.blur();
      input.focus({ preventScroll: true });
    }

    // The row's buttons never take the focus.
    row.addEventListener('pointerdown', (e) => e.preventDefault());
    row.addEventListener('mousedown', (e) => e.preventDefault());
    row.addEventListener('contextmenu', (e) => e.preventDefault());
    row.addEventListener('click', (e) => {
      const button = e.target.closest('button');
      if (!button) return;
      if (button === keyboardButton) {
        open();
        return;
      }
      send(button.dataset.key, button.dataset.key, button.dataset.shift === '1');
    });

    return { open };
  }

  return { attach };
})();
