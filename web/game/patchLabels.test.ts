import { describe, expect, it } from 'vitest';
import { translate } from '../i18n';
import type { PatchProgress } from './patch';
import { gameBarPatchLabel, patchControlsShown, settingsPatchLabel } from './patchLabels';

const en = (key: string) => translate('en', key);
const pt = (key: string) => translate('pt', key);
const MB = 1024 * 1024;

const marker: PatchProgress = { baixado: 0, estado: 'extraindo', fase: 'extraindo', porcentagem: 0, total: 0, velocidade: 0 };
const entry: PatchProgress = { arquivo_atual: 2, fase: 'extraindo', porcentagem: 66, total_arquivos: 3 };
const dl = (estado: string, velocidade = 0): PatchProgress => ({ baixado: 1.5 * MB, estado, porcentagem: 50, total: 3 * MB, velocidade });

describe('patch panel labels', () => {
  // [payload, game bar label, settings label, controls offered]
  it.each<[string, PatchProgress | null, string, string, boolean]>([
    ['none yet', null, 'Downloading patch', 'Downloading patch...', true],
    ['extraction marker', marker, 'Extracting files · 0/0', 'Extracting files...', false],
    ['extraction entry', entry, 'Extracting files · 2/3', 'Extracting files...', false],
    ['paused', dl('pausado'), 'Download paused · 1.5 MB / 3.0 MB', 'Download paused · 1.5 MB / 3.0 MB', true],
    ['retrying', dl('retentando'), 'Connection interrupted · retrying... · 1.5 MB / 3.0 MB · 50%', 'Connection interrupted · retrying... · 1.5 MB / 3.0 MB', true],
    ['resuming', dl('retomando'), 'Resuming download... · 1.5 MB / 3.0 MB · 50%', 'Resuming download... · 1.5 MB / 3.0 MB', true],
    ['downloading, no speed', dl('baixando'), 'Downloading patch · 1.5 MB / 3.0 MB · 50%', 'Downloading patch... 1.5 MB / 3.0 MB', true],
    ['downloading with speed', dl('baixando', 512 * 1024), 'Downloading patch · 1.5 MB / 3.0 MB · 50% · 512.0 KB/s', 'Downloading patch... 1.5 MB / 3.0 MB · 512.0 KB/s', true],
    ['done', { ...dl('concluido'), porcentagem: 100, baixado: 3 * MB }, 'Downloading patch · 3.0 MB / 3.0 MB · 100%', 'Downloading patch... 3.0 MB / 3.0 MB', false],
  ])('%s', (_n, p, bar, settings, controls) => {
    expect(gameBarPatchLabel(p, en)).toBe(bar);
    expect(settingsPatchLabel(p, en)).toBe(settings);
    expect(patchControlsShown(p)).toBe(controls);
  });

  it('follows the interface language', () => {
    expect(gameBarPatchLabel(dl('pausado'), pt)).toBe('Download pausado · 1.5 MB / 3.0 MB');
    expect(settingsPatchLabel(null, pt)).toBe('Baixando patch...');
  });
});
