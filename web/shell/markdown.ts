// Safe rendering of news Markdown. Kept out of the first scripts: the article
// view, the news page and the admin panel's preview load it when they need it,
// and the start of the launcher does not pay for marked and DOMPurify.
import { marked } from 'marked';
import DOMPurify from 'dompurify';

const ALLOWED_TAGS = [
  'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'p', 'br', 'hr', 'strong', 'em', 'del', 'mark', 'ul', 'ol', 'li',
  'blockquote', 'code', 'pre', 'a', 'img', 'table', 'thead', 'tbody', 'tr', 'th', 'td', 'div', 'span',
];
const ALLOWED_ATTR = ['href', 'src', 'alt', 'title', 'class', 'target', 'rel'];

const EXTERNAL_SCHEMES = new Set(['http:', 'https:', 'mailto:', 'tel:']);

/**
 * Links of an article open in the system browser (the shell takes over
 * target="_blank" links); any other link is made inert so the page never
 * navigates away from the launcher.
 */
function fixLinks(html: string): string {
  const tpl = document.createElement('template');
  tpl.innerHTML = html;
  for (const a of Array.from(tpl.content.querySelectorAll('a'))) {
    const href = a.getAttribute('href');
    let scheme: string | null = null;
    if (href) {
      try {
        const url = new URL(href.trim());
        scheme = url.protocol;
      } catch {
        scheme = null; // relative or unreadable address
      }
    }
    if (scheme && EXTERNAL_SCHEMES.has(scheme)) {
      a.setAttribute('target', '_blank');
      a.setAttribute('rel', 'noopener noreferrer');
    } else {
      a.removeAttribute('href');
      a.removeAttribute('target');
      a.removeAttribute('rel');
    }
  }
  return tpl.innerHTML;
}

/** Markdown (GitHub flavour, line breaks kept) to HTML cleaned by the allow-lists. */
export function markdownToSafeHtml(markdown: string | null | undefined): string {
  const html = marked.parse(markdown ?? '', { gfm: true, breaks: true, async: false }) as string;
  const clean = DOMPurify.sanitize(html, { ALLOWED_TAGS, ALLOWED_ATTR }) as string;
  return fixLinks(clean);
}
