import { describe, expect, it } from 'vitest';
import { markdownToSafeHtml } from './markdown';

describe('markdownToSafeHtml', () => {
  const render = (md: string) => {
    const div = document.createElement('div');
    div.innerHTML = markdownToSafeHtml(md);
    return div;
  };

  it('removes scripts, handlers, frames, forms and styles', () => {
    const div = render(
      [
        '# Título',
        '<script>window.__pwned = 1</script>',
        '<img src="x.png" onerror="window.__pwned = 2">',
        '<p onclick="window.__pwned = 3" style="color:red">clique</p>',
        '<iframe src="https://evil.example"></iframe>',
        '<form action="https://evil.example"><input name="a"></form>',
        '<svg><script>1</script></svg>',
      ].join('\n\n'),
    );
    expect(div.querySelector('script, iframe, form, input, svg, style')).toBeNull();
    for (const el of Array.from(div.querySelectorAll('*'))) {
      for (const attr of Array.from(el.attributes)) {
        expect(attr.name.startsWith('on') || attr.name === 'style', `${el.tagName} ${attr.name}`).toBe(false);
      }
    }
    expect(div.querySelector('h1')?.textContent).toBe('Título');
    expect(div.querySelector('img')?.getAttribute('src')).toBe('x.png');
  });

  it('keeps tables, line breaks and GitHub-flavoured syntax', () => {
    const div = render('| a | b |\n|---|---|\n| 1 | 2 |\n\nlinha um\nlinha dois\n\n~~riscado~~');
    expect(div.querySelectorAll('table thead th')).toHaveLength(2);
    expect(div.querySelectorAll('table tbody td')).toHaveLength(2);
    expect(div.querySelector('p br')).not.toBeNull();
    expect(div.querySelector('del')?.textContent).toBe('riscado');
  });

  it('makes web, mail and phone links open outside and every other link inert', () => {
    const div = render(
      [
        '[site](https://corvanta.example/x)',
        '[plain](http://corvanta.example/y)',
        '[mail](mailto:suporte@corvanta.example)',
        '[fone](tel:+5511999999999)',
        '[js](javascript:window.__pwned=1)',
        '<a href="JaVaScRiPt:alert(1)">js2</a>',
        '<a href="data:text/html,<script>alert(1)</script>">data</a>',
        '[rel](/pt/regras)',
        '[hash](#topo)',
        '<a href="https://corvanta.example/z" target="_self" rel="opener">self</a>',
      ].join('\n\n'),
    );
    const byText = (t: string) => Array.from(div.querySelectorAll('a')).find((a) => a.textContent === t)!;
    for (const t of ['site', 'plain', 'mail', 'fone', 'self']) {
      const a = byText(t);
      expect(a.getAttribute('target'), t).toBe('_blank');
      expect(a.getAttribute('rel'), t).toBe('noopener noreferrer');
      expect(a.getAttribute('href'), t).toMatch(/^(https?|mailto|tel):/);
    }
    for (const t of ['js', 'js2', 'data', 'rel', 'hash']) {
      const a = byText(t);
      expect(a, t).toBeTruthy();
      expect(a.hasAttribute('href'), t).toBe(false);
      expect(a.hasAttribute('target'), t).toBe(false);
    }
  });

  it('renders nothing for missing content', () => {
    expect(markdownToSafeHtml(undefined)).toBe('');
    expect(markdownToSafeHtml(null)).toBe('');
  });
});
