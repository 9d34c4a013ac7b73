import { describe, expect, it } from 'vitest';
import { buildTicketRequest, createErrorText, emptyTicketForm, filterCharacters, type TicketFormFields } from './ticketForm';
import { ApiError } from '../../shell/api';

const form = (over: Partial<TicketFormFields>): TicketFormFields => ({ ...emptyTicketForm(), ...over });

describe('new-ticket form', () => {
  it.each<[string, Partial<TicketFormFields>, unknown]>([
    ['blank subject', { assunto: '   ', descricao: 'texto' }, null],
    ['blank description', { assunto: 'Assunto', descricao: ' \n\t ' }, null],
    ['both filled, defaults kept', { assunto: ' Caí no mapa ', descricao: ' preso \n' }, { assunto: 'Caí no mapa', categoria: 'bug_jogo', severidade: 'media', mensagem: 'preso' }],
    [
      'character and image sent trimmed',
      { assunto: 'a', descricao: 'b', personagem: '  Thrall ', imagemUrl: 'https://cdn.example/s.png', categoria: 'conexao', severidade: 'alta' },
      { assunto: 'a', categoria: 'conexao', severidade: 'alta', personagem: 'Thrall', mensagem: 'b', imagemUrl: 'https://cdn.example/s.png' },
    ],
    ['blank character left out', { assunto: 'a', descricao: 'b', personagem: '   ' }, { assunto: 'a', categoria: 'bug_jogo', severidade: 'media', mensagem: 'b' }],
  ])('%s', (_name, fields, expected) => {
    // Strict: a key left out must be absent, not present as undefined.
    expect(buildTicketRequest(form(fields))).toStrictEqual(expected);
  });

  it('the error text is the message of an error object, else the fixed text', () => {
    expect(createErrorText(new ApiError('Categoria inválida.', 400))).toBe('Categoria inválida.');
    expect(createErrorText(new Error('Caminho de API inválido'))).toBe('Caminho de API inválido');
    expect(createErrorText('Command api_request not found')).toBe('Erro ao criar ticket');
  });
});

describe('character suggestions', () => {
  const chars = [
    { id: 1, nome: 'Thrall', nivel: 90, raca: 'Orc', classe: 'Xamã', online: true },
    { id: 2, nome: "Go'el", nivel: 85, raca: 'Orc', classe: 'Guerreiro', online: false },
    { id: 3, nome: 'Durotan', nivel: 80, raca: 'Orc', classe: 'Guerreiro', online: false },
  ];
  it.each([
    ['', ['Thrall', "Go'el", 'Durotan']],
    ['  ', ['Thrall', "Go'el", 'Durotan']],
    [' THR ', ['Thrall']],
    ['o', ["Go'el", 'Durotan']],
    ['xyz', []],
  ])('"%s"', (typed, names) => {
    expect(filterCharacters(chars, typed).map((c) => c.nome)).toEqual(names);
  });
});
